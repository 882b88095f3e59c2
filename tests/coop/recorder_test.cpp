/*
 * Checks how the numbers of a game's frames travel from one recorder to another. A sender is given
 * one frame per step and hands out a batch on every third; the batch goes through segments, bytes
 * and text, and the receiver queues it and gives the frames back step by step. The first tests pin
 * the byte and text forms, the middle ones the segments, and the rest run whole recorders, with
 * events and damaged input besides. Batches carry no description of their fields, so both ends
 * must be built with the same layout.
 */
#include "net/coop/recorder/recorder.h"

#include <gtest/gtest.h>

#include "net/coop/recorder/packing.h"
#include "net/coop/recorder/piggy_back.h"
#include "net/matchmaking/byte_string.h"
#include "runtime/random.h"
#include "runtime/text.h"

namespace corvaleth {
namespace {

constexpr std::array<RecordedField, 2> kLayout{{{ValueType::s16, true}, {ValueType::u8}}};

// Builds a batch by hand from plain bytes, through the same two stages that the sender's text
// shows: zeros are squeezed out, then each byte becomes a character. It lets a test feed the
// receiver bytes that no sender would write.
std::string packed(const Bytes& batch) {
  return Network_Recorder_Buffer_To_String(Network_Recorder_Buffer_Compress_JBE(batch));
}

// A sender whose first field counts up from 0.
struct Counter {
  // Records until a batch comes out, which takes three frames, so the batches hold 0 1 2, then 3 4
  // 5, and so on. The loop has no other end: it relies on a recorder that sends although the
  // second field never changes.
  PackedBatch next_batch() {
    for (;;) {
      if (auto batch = recorder.Network_Recorder_Rec({value++, 0})) return *batch;
    }
  }

  Recorder recorder{kLayout};
  double value = 0;
};

// The first field of the next frames, -1 for a step without one.
std::vector<int> play(Recorder& recorder, int steps) {
  std::vector<int> values;
  for (; steps > 0; --steps) {
    // A frame that is missing shows as -1 in its first field, so a test that uses this must record
    // values that are not negative there.
    values.push_back(static_cast<int>(recorder.Network_Recorder_Play().value_or(RecordedFrame{-1})[0]));
  }
  return values;
}

TEST(Packing, GivesTheKnownFormsAndUnpacksAnything) {
  using Case = std::pair<Bytes, Bytes>;
  // The first form drops zeros and notes in a mask, highest bit first, which bytes were kept; the
  // last byte is kept even when it is zero, so that the length can be found again. The masks
  // follow the bytes in reverse order: nine zeros keep one 0, then comes 0x80 for the ninth byte
  // and 0 for the first eight.
  for (const auto& [plain, form] :
       {Case{{0, 0}, {0, 0x40}}, Case{{7}, {7, 0x80}}, Case{Bytes(9), {0, 0x80, 0}},
        Case{{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8, 0xFF}}}) {
    EXPECT_EQ(Network_Recorder_Buffer_Compress_JBE(plain), form);
  }
  // Runs of equal bits, highest bit first: the top bit is the bit's value, the other seven the
  // length less one. This case has 16 * 8 + 7 = 135 zeros and a one, so the zeros split into 128
  // (0x7F) and 7 (6) before 0x80.
  Bytes long_run(17);
  long_run.back() = 1;
  for (const auto& [plain, form] :
       {Case{{0xFF}, {0x87}}, Case{{0x0F}, {3, 0x83}}, Case{long_run, {0x7F, 6, 0x80}}}) {
    EXPECT_EQ(Network_Recorder_Buffer_Compress_RLE(plain), form);
  }

  Random random;
  for (Bytes bytes; bytes.size() < 100;) {
    // Zeros and 255 are drawn more often than chance would have it, because they make the dropped
    // bytes and the long runs of bits. The string grows by one byte a round, so each length from 1
    // to 100 is tried.
    bytes.push_back(random.choose({0, 0, 255, random.integer(0, 255)}));
    ASSERT_EQ(Network_Recorder_Buffer_Decompress_JBE(Network_Recorder_Buffer_Compress_JBE(bytes)), bytes);
    ASSERT_EQ(Network_Recorder_Buffer_Decompress_RLE(Network_Recorder_Buffer_Compress_RLE(bytes)), bytes);
    ASSERT_EQ(Network_Recorder_String_To_Buffer(Network_Recorder_Buffer_To_String(bytes)), bytes);
  }
  for (const Bytes& cut : {Bytes{}, Bytes{0x80}, Bytes{5, 0}, Bytes{0, 0, 0}}) {
    EXPECT_FALSE(Network_Recorder_Buffer_Decompress_JBE(cut));
  }
  // A character stands for its code less one, which keeps the byte 0 from becoming a zero
  // character. Byte 255 is therefore U+0100, and U+0101 is beyond any byte, so the whole string is
  // refused.
  EXPECT_FALSE(Network_Recorder_String_To_Buffer(encode_utf8(U"a\u0101")));
  EXPECT_EQ(decode_utf8(Network_Recorder_Buffer_To_String(Bytes{255})), std::u32string{256});
  EXPECT_EQ(Network_Recorder_Buffer_To_String(Bytes{}), "");
}

TEST(Packing, WritesNumbersAsAtLeastEightBinaryDigits) {
  for (const auto& [value, digits] : {std::pair<std::uint64_t, std::string>{0, "00000000"},
                                      {255, "11111111"},
                                      {256, "100000000"},
                                      {300, "100101100"}}) {
    EXPECT_EQ(Network_Recorder_Value_To_Binary(value), digits);
    EXPECT_EQ(Network_Recorder_Binary_To_Value(digits), value);
  }
  EXPECT_EQ(Network_Recorder_Binary_To_Value(""), 0u);
  // The separator stands before every letter, the first one too.
  EXPECT_EQ(Network_Recorder_String_To_Binary("Hi", ","), ",01001000,01101001");
}

TEST(Segments, MovementIsStraightenedAndPlainFieldsAreExact) {
  struct Case {
    bool movement;
    std::vector<double> values;
    std::vector<Network_Recorder_Segment> segments;
  };
  // A segment is a start, the whole change up to its last frame and the number of frames: 100,
  // 102, 104 is 100, 4, 3. For movement, 5, 4, 4, 3 becomes one fall of 2 over four frames and the
  // unevenness is lost. A turn ends the run, and so does moving off after a rest. A plain field
  // never gets a change other than 0.
  const Case cases[] = {
      {true, {100, 102, 104}, {{100, 4, 3}}},
      {true, {10, 20, 15}, {{10, 10, 2}, {15, 0, 1}}},
      {true, {10, 10, 12}, {{10, 0, 2}, {12, 0, 1}}},
      {true, {5, 4, 4, 3, 9}, {{5, -2, 4}, {9, 0, 1}}},
      {true, {1, 2, 2, 2, 2, 2, 2, 2}, {{1, 1, 6}, {2, 0, 2}}},
      {true, {0, 200, 201}, {{0, 0, 1}, {200, 1, 2}}},
      // A run reaches up to 127 from its start, whichever way it goes.
      {true, {0, 127}, {{0, 127, 2}}},
      {true, {0, 128}, {{0, 0, 1}, {128, 0, 1}}},
      {true, {300, 173, 100}, {{300, -127, 2}, {100, 0, 1}}},
      {true, {300, 172}, {{300, 0, 1}, {172, 0, 1}}},
      {false, {5, 6, 6, 6}, {{5, 0, 1}, {6, 0, 1}, {6, 0, 2}}},
      {false, {7, 7, 7}, {{7, 0, 3}}},
  };
  for (const auto& [movement, values, segments] : cases) {
    EXPECT_EQ(Network_Recorder_GetCompressedData(values, movement), segments)
        << testing::PrintToString(values);
  }
}

TEST(Recorder, SendsEveryThirdFrameInTheFormThatPeersRead) {
  Recorder sender(kLayout), receiver(kLayout);
  EXPECT_FALSE(sender.Network_Recorder_Rec({100, 7}));
  EXPECT_FALSE(sender.Network_Recorder_Rec({102, 7}));
  const PackedBatch first = sender.Network_Recorder_Rec({104, 7}).value();
  // Take one from each code and undo the zeros: 3, 100, 0, 4, 3 is the first field, three numbers
  // making one segment, with the start in two bytes, low one first. Then 3, 7, 0, 3 is the second
  // field, and 32, 0 the events, here a blank and the closing zero.
  EXPECT_EQ(decode_utf8(first.data), (std::u32string{4, 101, 5, 4, 4, 8, 4, 33, 1, 225, 223}));
  EXPECT_EQ(first.set, 0);

  sender.Network_Recorder_Add_To_Extra_String("a", "1");
  sender.Network_Recorder_Add_To_Extra_String("b", "2");
  sender.Network_Recorder_Rec({1e6, -3});
  sender.Network_Recorder_Rec({-1e6, 300});
  const PackedBatch second = sender.Network_Recorder_Rec({-0.5, 2.9}).value();
  EXPECT_EQ(second.set, 1);
  receiver.receive(second);
  // Values are rounded down and held to the range of their type: 1e6 stops at 32767, -3 at 0 and
  // 300 at 255, while -0.5 becomes -1 and 2.9 becomes 2.
  EXPECT_EQ(receiver.Network_Recorder_Play_Preview(false),
            (std::vector<RecordedFrame>{{32767, 0}, {-32768, 255}, {-1, 2}}));
  receiver.Network_Recorder_Remove_Event_From_Extra_String("a");
  EXPECT_EQ(receiver.Network_Recorder_Get_Extra_String(), " b=2");
}

TEST(Recorder, TakesOneEventOutOfWhatItReceivedAndLeavesEachOtherAfterItsBlank) {
  for (const auto& [key, left] : {std::pair{"b", " a=1 c=3"}, std::pair{"a", " b=2 c=3"},
                                  std::pair{"c", " a=1 b=2"}, std::pair{"d", " a=1 b=2 c=3"}}) {
    Recorder sender(kLayout), receiver(kLayout);
    for (const auto& [event, value] : {std::pair{"a", "1"}, std::pair{"b", "2"}, std::pair{"c", "3"}}) {
      // The events go in before the frames, since they leave with the frame that is recorded next.
      sender.Network_Recorder_Add_To_Extra_String(event, value);
    }
    sender.Network_Recorder_Rec({0, 0});
    sender.Network_Recorder_Rec({0, 0});
    receiver.receive(sender.Network_Recorder_Rec({0, 0}).value());
    receiver.Network_Recorder_Play_Preview(false);
    receiver.Network_Recorder_Remove_Event_From_Extra_String(key);
    EXPECT_EQ(receiver.Network_Recorder_Get_Extra_String(), left) << key;
  }
}

TEST(Recorder, PlaybackWaitsAfterRunningDryAndHurriesWhenBehind) {
  Counter sender;
  Recorder receiver(kLayout);
  EXPECT_EQ(play(receiver, 1), std::vector{-1});
  const PackedBatch first = sender.next_batch();
  receiver.receive(first);
  // The same batch again adds no frames: after 0, 1, 2 the queue is dry.
  receiver.receive(first);
  EXPECT_EQ(play(receiver, 4), (std::vector{0, 1, 2, -1}));
  receiver.receive(sender.next_batch());
  // Having run dry, the receiver does not start on a single batch, though frames 3 to 5 are there.
  // With the second batch six frames wait, and it skips frame 3 to catch up.
  EXPECT_EQ(play(receiver, 1), std::vector{-1});
  receiver.receive(sender.next_batch());
  EXPECT_EQ(play(receiver, 5), (std::vector{4, 5, 6, 7, 8}));

  for (int flood = 0; flood < 100; ++flood) receiver.receive(sender.next_batch());
  EXPECT_EQ(receiver.Network_Recorder_Play_Preview(false).size(), Recorder::kMostQueuedBatches * 3);
}

TEST(Recorder, AfterThreeUnderrunsItHurriesOnlyWhileMoreThanTwoBatchesAreLeft) {
  Counter sender;
  Recorder receiver(kLayout);
  const auto run_dry = [&] {
    for (int steps = 0; steps < 20 && play(receiver, 1)[0] != -1; ++steps) {
    }
  };
  EXPECT_EQ(play(receiver, 1), std::vector{-1}) << "nothing has come yet: no underrun";
  // Each round sends two batches, because after an underrun one alone would leave the receiver
  // waiting and the round would end without playing anything. Three rounds use up frames 0 to 17.
  for (int underrun = 1; underrun <= 3; ++underrun) {
    receiver.receive(sender.next_batch());
    receiver.receive(sender.next_batch());
    run_dry();
  }
  // Frames 18 to 26 wait: 9 of them, and a catch-up target of 6 now.
  for (int batch = 0; batch < 3; ++batch) receiver.receive(sender.next_batch());
  EXPECT_EQ(play(receiver, 3), (std::vector{19, 20, 21})) << "one frame skipped while 8 were left, none at 6";
}

TEST(Recorder, AtRestItSendsNothingUntilForcedAndItsReceiverHoldsTheLastFrame) {
  Recorder sender(kLayout, Network_Recorder_Use_As_Ordinary_When_Data_Change);
  Recorder receiver(kLayout, Network_Recorder_Use_As_Ordinary_When_Data_Change);
  const auto batches_in_a_second = [&](double value) {
    int batches = 0;
    for (int step = 0; step < 60; ++step) {
      const std::optional<PackedBatch> batch = sender.Network_Recorder_Rec({value, 0});
      if (batch) receiver.receive(*batch);
      // Sixty steps would make twenty batches in the ordinary way; in this mode an unchanged value
      // costs one.
      batches += batch.has_value();
      receiver.Network_Recorder_Play();
    }
    return batches;
  };
  EXPECT_EQ(batches_in_a_second(5), 1);
  EXPECT_EQ(batches_in_a_second(5), 0);
  sender.force_sync();
  EXPECT_EQ(batches_in_a_second(5), 1);
  EXPECT_EQ(batches_in_a_second(9), 1);
  // The queue has long been played out, yet the last frame is repeated where the ordinary mode
  // would give -1.
  EXPECT_EQ(play(receiver, 2), (std::vector{9, 9}));
}

TEST(Recorder, APreviewCarriesTheMovementOn) {
  Recorder receiver(kLayout);
  receiver.receive({packed({3, 100, 0, 14, 3, 3, 7, 0, 3, 32, 0}), 0});
  std::vector<double> places;
  for (const RecordedFrame& frame : receiver.Network_Recorder_Play_Preview(true)) places.push_back(frame[0]);
  // The received frames rise by 7, a change of 14 over two steps. The six that are added rise by
  // 4, which is 14 over three frames cut to a whole number. The preview takes nothing from the
  // queue, so playing still begins at 100.
  EXPECT_EQ(places, (std::vector<double>{100, 107, 114, 118, 122, 126, 130, 134, 138}));
  EXPECT_EQ(play(receiver, 1), std::vector{100});
}

TEST(Recorder, DropsDamagedBatches) {
  const Bytes damaged[] = {
      {4, 100, 0, 4, 3, 3, 7, 0, 3, 32, 0},              // a count that is no multiple of 3
      {3, 100, 0, 4, 2, 3, 7, 0, 3, 32, 0},              // a field that is too short
      {3, 100, 0, 4, 3, 3, 7, 0, 200, 32, 0},            // one that is too long
      {6, 1, 0, 0, 0, 100, 0, 4, 3, 3, 7, 0, 3, 32, 0},  // a segment of no frames
      {3, 100, 0, 4, 3, 3, 7},                           // cut in a field
      {3, 100, 0, 4, 3, 3, 7, 0, 3, 32},                 // cut in the events
  };
  Recorder receiver(kLayout);
  for (const Bytes& batch : damaged) {
    receiver.receive({packed(batch), 0});
    EXPECT_FALSE(receiver.Network_Recorder_Play()) << testing::PrintToString(batch);
  }
  // A good batch plays after all the refused ones, so none of them left anything behind. Bytes
  // after the zero that closes the events do no harm.
  receiver.receive({packed({3, 100, 0, 4, 3, 3, 7, 0, 3, 32, 0, 0, 0}), 0});
  EXPECT_EQ(play(receiver, 3), (std::vector{100, 102, 104}));
}

TEST(PiggyBack, CarriesBatchesInBothFormsAndDropsAStringThatIsCutWrongly) {
  const auto write = Network_Recorder_Offline_Provide_In_Other_Player_Send_Create_Provided;
  const auto read = Network_Recorder_Offline_Provide_In_Other_Player_Send_Read_Provided;
  EXPECT_EQ(write(std::array{CarriedBatch{"12", {"abc", 1}}}, HeaderForm::text), "23\x01\x02N-Nabc");

  const std::array batches{CarriedBatch{"7-300", {"abc", 0}}, CarriedBatch{"8-2", {"de", 1}}};
  for (const HeaderForm form : {HeaderForm::text, HeaderForm::numbers}) {
    const std::string provided = write(batches, form);
    const std::vector<CarriedBatch> carried = read(provided, form);
    ASSERT_EQ(carried.size(), 2);
    EXPECT_EQ(carried[0].network_number, "7-300");
    EXPECT_EQ(carried[1].batch.data, "de");
    EXPECT_EQ(carried[1].batch.set, 1);
    // Reading is all or nothing: with pieces left over, even the two good batches are not
    // returned.
    for (const std::string& broken : {std::string(), provided + "N-Nx", provided + "N-NxN-Ny"}) {
      EXPECT_TRUE(read(broken, form).empty());
    }
  }
}

// Events ride with the frame recorded after them. A receiver keeps those of every batch, one after the other;
// the sender may forget what one set has gathered, which is only ever the set that is recording.
TEST(Recorder, KeepsTheEventsOfEveryBatchAndForgetsThoseOfTheSetItIsTold) {
  Recorder sender(kLayout), receiver(kLayout);
  // Hands on just the last result of the loop, so a call has to end on the third frame of a batch,
  // as 3, 1 + 2 and 1 + 2 do.
  const auto record = [&](int frames) {
    std::optional<PackedBatch> batch;
    for (; frames > 0; --frames) batch = sender.Network_Recorder_Rec({0, 0});
    if (batch) receiver.receive(*batch);
  };
  sender.Network_Recorder_Add_To_Extra_String("a", "1");
  record(3);  // set 0 goes
  sender.Network_Recorder_Add_To_Extra_String("b", "2");
  record(1);
  sender.Network_Recorder_Reset_Extra_String(0);
  record(2);  // set 1 goes, with b
  sender.Network_Recorder_Add_To_Extra_String("c", "3");
  record(1);
  // Set 0 is recording again and already holds c with its first frame, so c is lost. The same call
  // above came while set 1 was recording, and b stayed.
  sender.Network_Recorder_Reset_Extra_String(0);
  sender.Network_Recorder_Add_To_Extra_String("d", "4");
  record(2);  // set 0 goes, with d alone: it was still waiting for its frame
  EXPECT_EQ(receiver.Network_Recorder_Get_Extra_String(), " a=1 b=2 d=4");
}

}  // namespace
}  // namespace corvaleth
