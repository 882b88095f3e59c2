/*
 * Defines the speakers as compile-time constants that pair a name's text id with portrait sprites
 * and a voice, for the dialogue tables to copy into their lines.
 */
#pragma once

#include "catalog/sounds.h"
#include "catalog/sprites/story.h"

namespace corvaleth {

// One of those who speak in the story.
struct Persona {
  // An id for scr_localization, so the name is looked up in the player's language when a line is
  // said.
  int name_text;
  SpriteId portrait;
  SpriteId talking = SpriteId::none;
  SpriteId idle = SpriteId::none;
  // Personas that name no voice get this one, which is what makes `raised` audible: it swaps in
  // sndVoice1.
  SoundId voice = sndVoice2;
};

namespace cast {

// The hero already has sndVoice1, so `raised` would change nothing for him.
inline constexpr Persona zozura{864, sprPortraitHero, sprPortraitHeroTalk, sprPortraitHeroIdle, sndVoice1};
// The companion, before and after he learns her name.
inline constexpr Persona wick{865, sprPortraitCompanion, sprPortraitCompanionTalk, sprPortraitCompanion};
// Differs from `wick` in the name alone, so a table's choice between them decides which name the
// player sees.
inline constexpr Persona maren{866, sprPortraitCompanion, sprPortraitCompanionTalk, sprPortraitCompanion};

inline constexpr Persona odile{867, sprPortraitAlchemist};
inline constexpr Persona quill{868, sprPortraitCollectionist};
inline constexpr Persona berta{869, sprPortraitMeleeStore};
inline constexpr Persona fenn{870, sprPortraitRangedStore};
inline constexpr Persona oru{871, sprPortraitSpecialStore};
inline constexpr Persona dunstan{872, sprPortraitArmorStore};

inline constexpr Persona brann{873, sprPortraitFireGolem};
inline constexpr Persona fiamma{874, sprPortraitFireWisp, sprPortraitFireWispTalk, sprPortraitFireWispTalk};
inline constexpr Persona theran{875, sprPortraitRockGolem};
inline constexpr Persona eolo{876, sprPortraitWindWisp};
inline constexpr Persona mulch{877, sprPortraitSlugBoss};
inline constexpr Persona harrow{878, sprPortraitMinotaur};
inline constexpr Persona blizz{879, sprPortraitIceGolem};
inline constexpr Persona almater{880, sprPortraitImp};
inline constexpr Persona elaniof{881, sprPortraitElaniof};

}  // namespace cast
}  // namespace corvaleth
