#include "app/bindings/bindings.h"
#include "foes/enemy.h"

namespace corvaleth {

void bind_foes(Catalog& catalog) { catalog.bind<objEnemy, objEntity>(); }

}  // namespace corvaleth
