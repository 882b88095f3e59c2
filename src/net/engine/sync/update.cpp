/*
 * Writes the head of a variable group's message and reads the whole message back. ValueWriter in
 * replication_send.cpp appends the values between the two. No field is labelled, so writer and
 * reader must agree on the order, on the table of built-in values and on the use_string_as_id
 * setting.
 */
#include "net/engine/sync/update.h"

#include "runtime/game.h"

namespace corvaleth {
namespace {

// With use_string_as_id, a number that the list does not have is written as an empty text.
template <class Id>
void write_id(ByteWriter& writer, const Session& session, const NameList<Id>& names, int number) {
  if (session.settings.use_string_as_id) {
    writer.text(names.has(number) ? names.name(static_cast<Id>(number)) : "");
  } else {
    writer.u16(static_cast<std::uint16_t>(number));
  }
}

template <class Id>
std::uint16_t read_id(ByteReader& reader, const Session& session, const NameList<Id>& names) {
  if (!session.settings.use_string_as_id) return reader.u16();
  return static_cast<std::uint16_t>(names.named(reader.text()));
}

void read_builtin_values(ByteReader& reader, Update& update) {
  for (const BuiltinValue& builtin : builtin_values(update.datatype)) {
    // A value with a clear flag gets no entry at all, so the update lists only what was sent. The
    // pointer to the table entry stays valid, as the table is static.
    if (reader.flag())
      update.values.push_back({std::string(builtin.key), read_value(reader, builtin.type), &builtin});
  }
}

void read_named_values(ByteReader& reader, Update& update) {
  // The count may exceed the pairs that follow: with a count of 3 and one pair, the loop ends
  // after one round because the message is used up.
  for (int count = reader.u8(); count > 0 && !reader.at_end(); --count) {
    update.values.push_back({reader.text(), read_value(reader, update.datatype)});
  }
}

}  // namespace

ByteWriter& compose_update_head(Session& session, const Update& update) {
  const Catalog& catalog = session.game.catalog();
  ByteWriter& writer = session.compose(MessageCode::INSTANCE_VARGROUP);
  writer.text(update.instance_hash).text(update.owner);
  write_id(writer, session, catalog.rooms, update.room);
  writer.text(update.group);
  write_id(writer, session, catalog.types, number_of(update.object));
  return writer.flag(update.stay_alive)
      .f32(update.tolerance)
      .u16(static_cast<std::uint16_t>(update.datatype));
}

std::optional<Update> parse_update(const Session& session, const Message& message) {
  const Catalog& catalog = session.game.catalog();
  ByteReader reader = message.fields();
  // The initialisers run in the order written, which C++ ties to the order of the members. Moving
  // a member of Update therefore means changing the wire order in compose_update_head() too.
  Update update{.instance_hash = reader.text(),
                .owner = reader.text(),
                .room = read_id(reader, session, catalog.rooms),
                .group = reader.text(),
                .object = static_cast<TypeId>(read_id(reader, session, catalog.types)),
                .stay_alive = reader.flag(),
                .tolerance = read_value(reader, ValueType::f32).number(),
                .datatype = static_cast<ValueType>(reader.u16())};

  if (is_wire_type(update.datatype)) {
    read_named_values(reader, update);
  } else if (!builtin_values(update.datatype).empty()) {
    read_builtin_values(reader, update);
  } else {
    // The datatype came off the wire as a bare number. One that fits no group fails the reader,
    // and the check below then drops the message.
    reader.fail();
  }
  if (!reader.ok() || !is_usable_hash(update.instance_hash) || !is_usable_hash(update.owner))
    return std::nullopt;
  return update;
}

}  // namespace corvaleth
