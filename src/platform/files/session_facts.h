// Who this session is on the machine, and whether another process still runs:
// the facts a board lock records and the test of a lock's holder.
#pragma once

#include <string>

namespace platform {

// This process as a board lock records it.
struct SessionFacts {
  std::string host_name;
  long pid = 0;
  std::string boot_id;                // changes with every start of the machine; "" when unknown
  unsigned long long start_time = 0;  // the process's start, in clock ticks since the boot
  std::string user;
  std::string terminal;
  std::string time_text;  // the local date and time now, "2026-12-12 20:49"
};

// The facts of the running process, read from the system.
SessionFacts real_session_facts();

// True when the process pid runs and, where the system tells, started at
// start_time: a process that took over a reused pid does not count.
bool real_process_running(long pid, unsigned long long start_time);

}  // namespace platform
