#pragma once

namespace corvaleth {

// The once-only form of a kind: when it is gone from a co-op world, it is gone for good.
template <class Kind>
class Once final : public Kind {
 public:
  using Kind::Kind;

  void create() override {
    Kind::create();
    this->scr_Multiplayer_ONCE_Enviroment();
  }
};

}  // namespace corvaleth
