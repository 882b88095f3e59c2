/*
 * Maps a kind of foe to the number of its localized name by a linear search through a constant
 * table. The HUD turns that number into text, and keeps the name it has when the search finds
 * nothing.
 */
#include "core/flow/foe_names.h"

#include "catalog/objects.h"

namespace corvaleth {
namespace {

struct FoeName {
  TypeId foe;
  int text;
};

// The numbers run from 809 to 854 without a gap, in the table's order. Variants have rows of their
// own: objSlug is 820 and objSlugNormal 821, so a new variant needs its own row to be named.
constexpr FoeName kFoeNames[]{
    {type::objGoblin, 809},
    {type::objBandit, 810},
    {type::objMandrake, 811},
    {type::objSatyr, 812},
    {type::objRat, 813},
    {type::objPhantomKnight, 814},
    {type::objUndead, 815},
    {type::objGhoul, 816},
    {type::objIceGolemPhantomKnight, 817},
    {type::objIceGolemWaterWisp, 818},
    {type::objSlugBoss, 819},
    {type::objSlug, 820},
    {type::objSlugNormal, 821},
    {type::objWerewolf, 822},
    {type::objMinotaur, 823},
    {type::objFireWispBoss, 824},
    {type::objWasp, 825},
    {type::objWindWispBoss, 826},
    {type::objIMP, 827},
    {type::objFireGolem, 828},
    {type::objElaniof, 829},
    {type::objElaniofFireGolem, 830},
    {type::objElaniofFireWispBoss, 831},
    {type::objElaniofRockGolem, 832},
    {type::objElaniofWindWispBoss, 833},
    {type::objElaniofMinotaur, 834},
    {type::objElaniofSlugBoss, 835},
    {type::objElaniofIceGolem, 836},
    {type::objElaniofIMP, 837},
    {type::objExecutioner, 838},
    {type::objRockGolem, 839},
    {type::objIceGolem, 840},
    {type::objOgre, 841},
    {type::objRedOgre, 842},
    {type::objWolf, 843},
    {type::objMimic, 844},
    {type::objWindWispSpawn, 845},
    {type::objKobold, 846},
    {type::objSlime, 847},
    {type::objOculothorax, 848},
    {type::objOculothoraxExecutioner, 849},
    {type::objFireWisp, 850},
    {type::objEarthWisp, 851},
    {type::objFireWispExplosion, 852},
    {type::objFireWispUpDown, 853},
    {type::objIceWispUpDown, 854},
};

}  // namespace

std::optional<int> foe_name_text(TypeId foe) {
  for (const FoeName& name : kFoeNames) {
    // The type must match exactly, and the first matching row wins, so a second row for the same
    // type would have no effect.
    if (name.foe == foe) return name.text;
  }
  return std::nullopt;
}

}  // namespace corvaleth
