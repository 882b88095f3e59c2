/*
 * Tests the timing of game steps and the running of port scripts on the desktop. StepSchedule is
 * given invented times in microseconds, so its tests need no waiting, while DesktopServices starts
 * a real shell script that writes down what it was given.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/step_schedule.h"
#include "platform/disk_folder.h"
#include "platform/headless/collecting_log.h"

namespace corvaleth {
namespace {

TEST(StepSchedule, KeepsSixtyStepsASecondThoughEveryWakingIsLate) {
  StepSchedule schedule;
  // Wakings come up to 6 * 4000 microseconds late, longer than a step. Lateness must not add up:
  // 100 seconds still hold 6000 steps.
  int steps = 0;
  while (schedule.next_due() < 100'000'000) steps += schedule.take(schedule.next_due() + steps % 7 * 4000);
  EXPECT_NEAR(steps, 6000, 1);
}

TEST(StepSchedule, CatchesUpOnlyALittleAfterAStall) {
  StepSchedule schedule;
  EXPECT_EQ(schedule.take(0), 1);
  // Steps fell due at about 16.7, 33.3 and 50 ms.
  EXPECT_EQ(schedule.take(50'000), 3);
  EXPECT_EQ(schedule.take(10'000'000), StepSchedule::kMostStepsAtOnce);
  // What the stall left beyond the cap is dropped, not owed.
  EXPECT_EQ(schedule.take(10'000'001), 0);
  EXPECT_EQ(schedule.take(schedule.next_due()), 1);
}

TEST(DesktopServices, AScriptIsMadeRunnableAndGetsItsPortAndNoFileOfOursAndIsReaped) {
  namespace fs = std::filesystem;
  // The space and the semicolon would split the path if a shell were handed it unquoted.
  const std::string folder = testing::TempDir() + "port scripts; " + std::to_string(getpid());
  fs::create_directories(folder);
  const int inheritable = open("/dev/null", O_RDONLY);
  // A duplicate made this way stays open across exec unless the service sees to it. Numbers from
  // 100 up keep clear of those the shell opens itself.
  const int ours = fcntl(inheritable, F_DUPFD, 100);
  std::ofstream(folder + "/addport.sh")
      << "#!/bin/sh\necho $# $1 >seen\n[ -e /proc/$$/fd/" << ours << " ] && echo inherited >>seen\n";
  fs::permissions(folder + "/addport.sh", fs::perms::owner_read | fs::perms::owner_write);  // as unpacked

  CollectingLog log;
  DesktopServices services(folder, log);
  services.run_port_script("missing.sh", 1);
  services.run_port_script("./addport.sh", 2);
  services.open_web_page("file:///etc/passwd");
  // None of the three requests may start a process.
  EXPECT_EQ(services.running(), 0);
  EXPECT_EQ(log.lines.size(), 1U);

  services.run_port_script("addport.sh", 6510);
  // Polling is what notices that the script has ended, so running() falls to 0 through it.
  for (std::vector<SystemEvent> events; services.running() > 0; services.poll(events)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(DiskFolder(folder).read("seen"), "1 6510\n");

  close(ours);
  close(inheritable);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace corvaleth
