// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ThreadPriority.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

bool MakeCurrentThreadBackground() {
    // The scheduler's batch class, and the lowest nice value, apply to this thread alone (a
    // thread is its own scheduling entity on Linux).
    sched_param param{};
    const bool batch = ::sched_setscheduler(0, SCHED_BATCH, &param) == 0;
    const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
    const bool nice = ::setpriority(PRIO_PROCESS, thread, 10) == 0;
    return batch || nice;
}
