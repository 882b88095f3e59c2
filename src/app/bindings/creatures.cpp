#include "app/bindings/bindings.h"

namespace corvaleth {

void bind_creatures(Catalog& /*catalog*/) {}

}  // namespace corvaleth
