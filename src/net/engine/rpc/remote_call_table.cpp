/*
 * Decides whether a call may reach the body of its script: the script must be defined, the number
 * of arguments must lie within its signature, and each must fit its kind. RemoteCallTable::run
 * checks none of this, so accepts() has to come first.
 */
#include "net/engine/rpc/remote_call_table.h"

#include <cmath>

#include "runtime/catalog.h"
#include "runtime/room.h"

namespace corvaleth {
namespace {

bool is_fit(const NetValue& value, Argument kind, const Catalog& catalog) {
  const bool is_finite = value.is_number() && std::isfinite(value.number());
  switch (kind) {
    case Argument::number: return is_finite;
    case Argument::whole: return value.is_whole();
    case Argument::flag: return value == NetValue(0) || value == NetValue(1);
    case Argument::text: return value.is_text();
    // The finite test comes first, so the catalog is not asked about a text or an infinite number.
    case Argument::object: return is_finite && catalog.types.has(value.number());
    case Argument::room: return is_finite && catalog.rooms.has(value.number());
    case Argument::instance: return value.is_whole() && value.number() > kCarrierIdBase;
    case Argument::any: return is_finite || value.is_text();
  }
  return false;
}

}  // namespace

bool RemoteCallTable::accepts(RemoteScript script, const RemoteCall& call, const Catalog& catalog) const {
  const auto entry = entries.find(script);
  if (entry == entries.end()) return false;
  const auto& [required, optional] = entry->second.signature;
  const std::size_t count = call.arguments.size();
  if (count < required.size() || count > required.size() + optional.size()) return false;

  for (std::size_t index = 0; index < count; ++index) {
    // Optional kinds follow the required ones: with two required, index 2 is checked against
    // optional[0].
    const Argument kind = index < required.size() ? required[index] : optional[index - required.size()];
    if (!is_fit(call.arguments[index], kind, catalog)) return false;
  }
  return true;
}

}  // namespace corvaleth
