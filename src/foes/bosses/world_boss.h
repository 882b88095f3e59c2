#pragma once

#include "core/flow/boss.h"
#include "core/sound.h"
#include "foes/bosses/role.h"
#include "runtime/audio.h"

namespace corvaleth {

// A fight as the end of a world: with its music, its conversations, phases that follow its health, and the
// reward for its death. In a co-op game each peer runs its own, and the first kill ends it for all.
template <class TheFight, int kWorld>
class WorldBoss : public TheFight, public Boss {
 public:
  void create() override {
    TheFight::create();
    this->set_health(this->scaled_by_difficulty(role.hp));
    this->game().audio().stop_all();
    this->set_alarm(kOpeningAlarm, 1);
    this->set_alarm(kMusicAlarm, kSilenceSteps);
  }

  void alarm(int slot) override {
    TheFight::alarm(slot);
    if (slot == kOpeningAlarm) {
      if (role.towers) this->put_heroes_at_depth(kHeroInFront);
      choose_opening(*this, role);
    } else if (slot == kMusicAlarm) {
      if (role.towers) this->show_full_bar();
      start_music();
    } else if (slot == kThemeAlarm) {
      play_theme();
    }
  }

  void on_destroy() override {
    this->report_removal();
    this->drain_bar();
    if (this->OnlyRoomChange || (role.towers && !this->prey())) return;

    leave_corpse(*this, role);
    this->burst_apart();
    complete_world(*this, role);
    this->end_minions(role.minions);
  }

  SpriteId cut_in_sprite() const override { return role.cut_in; }
  void release(int block) override { this->resume(block); }

 protected:
  bool advance_phase() override {
    const int before = this->phase;
    int from = 1;
    for (const double threshold : role.thresholds) {
      if (this->phase == from++ && less(this->hp / this->max_hp, threshold)) ++this->phase;
    }
    return this->phase != before;
  }

  // A phase that was passed by in silence leaves the next one silent too.
  bool raise_conversation() override {
    if (this->dialogue + 1 != this->phase - 1) return false;

    start_conversation(*this, role, ++this->dialogue);
    this->set_alarm(Fight::kAttackAlarm, kHoldSteps);
    scr_play_sfx_loud(this->game(), role.roar);
    return true;
  }

  const Role& role = role_of(kWorld);

 private:
  // No fight uses these slots.
  static constexpr int kThemeAlarm = 1, kMusicAlarm = 10, kOpeningAlarm = 11;
  static constexpr int kSilenceSteps = 20;
  static constexpr int kHoldSteps = 30'000;  // longer than any conversation
  static constexpr int kHeroInFront = -100;

  void start_music() {
    if (role.music.intro == SoundId::none) return play_theme();
    scr_play_music(this->game(), role.music.intro, false);
    this->set_alarm(kThemeAlarm, role.music.intro_steps);
  }
  void play_theme() { scr_play_music(this->game(), role.music.theme, true); }
};

}  // namespace corvaleth
