#pragma once

#include "catalog/objects.h"
#include "runtime/catalog.h"

namespace corvaleth {

// Each gives the types of one part of the game their classes, parents and traits.
void bind_creatures(Catalog& catalog);
void bind_flow(Catalog& catalog);
void bind_world(Catalog& catalog);
void bind_foes(Catalog& catalog);
void bind_bosses(Catalog& catalog);
void bind_story(Catalog& catalog);
void bind_frontend(Catalog& catalog);
void bind_net_engine(Catalog& catalog);
void bind_matchmaking(Catalog& catalog);
void bind_coop(Catalog& catalog);

}  // namespace corvaleth
