#!/usr/bin/env python3
"""Start-up benchmark of the program with the test camera.

Measures, over several starts, the time from starting the process to the first processed camera
frame painted in the main window (the program prints "zemra: first frame painted" when
ZEMRA_REPORT_FIRST_FRAME=1), and the resident memory after 10 s of preview. As a yardstick it
times, in the same run, a bare GStreamer pipeline that starts the same kind of test picture and
converts one frame (gst-launch-1.0), and prints our time as a ratio of it.

    bench/startup/startup_bench.py [--bin build/bin] [--runs 5] [--preview-seconds 10]
                                   [--platform xvfb|offscreen]

Under --platform xvfb (the default when xvfb-run exists and no display is set) the script runs
itself under xvfb-run, so the window is painted on a real X display.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import uuid

MARKER = b"zemra: first frame painted"
TARGET_MS = 1000.0


def parse_args():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(here, "..", "..", "build", "bin"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--preview-seconds", type=float, default=10.0)
    default_platform = "xvfb" if shutil.which("xvfb-run") else "offscreen"
    parser.add_argument("--platform", choices=["xvfb", "offscreen"], default=default_platform)
    parser.add_argument("--timeout", type=float, default=30.0)
    return parser.parse_args()


def program_environment(root, platform):
    env = dict(os.environ)
    env.update({
        "ZEMRA_DATA_DIR": os.path.join(root, "Data") + "/",
        "HOME": root,
        "ZEMRA_TEST_CAMERA": "1",
        "ZEMRA_REPORT_FIRST_FRAME": "1",
        "ZEMRA_AUDIO_SINK": "fakesink",
        "ZEMRA_INSTANCE_KEY": uuid.uuid4().hex,
    })
    if os.geteuid() == 0:
        # The gallery's web engine cannot use its sandbox as root.
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    if platform == "offscreen":
        env["QT_QPA_PLATFORM"] = "offscreen"
    else:
        env.pop("QT_QPA_PLATFORM", None)
    return env


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def one_start(program, data, platform, timeout, preview_seconds):
    """Milliseconds to the first painted frame, and the resident KiB after the preview."""
    with tempfile.TemporaryDirectory(prefix="zemra-startup-") as root:
        shutil.copytree(data, os.path.join(root, "Data"))
        env = program_environment(root, platform)
        start = time.monotonic()
        process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
        first_ms = None
        try:
            deadline = start + timeout
            while time.monotonic() < deadline:
                line = process.stdout.readline()
                if not line:
                    break
                if MARKER in line:
                    first_ms = (time.monotonic() - start) * 1000.0
                    break
            rss = 0
            if first_ms is not None and preview_seconds > 0:
                time.sleep(preview_seconds)
                rss = resident_kib(process.pid)
        finally:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        return first_ms, rss


def gst_baseline_ms():
    """A bare pipeline: start GStreamer, make one 640x480 test frame, convert it to BGRx."""
    command = ["gst-launch-1.0", "-q", "videotestsrc", "num-buffers=1", "!",
               "video/x-raw,width=640,height=480,framerate=20/1", "!", "videoconvert", "!",
               "video/x-raw,format=BGRx", "!", "fakesink"]
    start = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return (time.monotonic() - start) * 1000.0


def main():
    args = parse_args()
    if args.platform == "xvfb" and not os.environ.get("ZEMRA_BENCH_UNDER_XVFB"):
        os.environ["ZEMRA_BENCH_UNDER_XVFB"] = "1"
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1600x1000x24",
                               sys.executable] + sys.argv)

    program = os.path.join(args.bin, "zemrapaizhao")
    data = os.path.join(args.bin, "Data")
    if not os.access(program, os.X_OK) or not os.path.isdir(data):
        sys.exit(f"startup_bench: no built program in {args.bin} (build it first)")

    firsts, baselines, rss = [], [], 0
    for run in range(args.runs):
        last = run == args.runs - 1
        first_ms, kib = one_start(program, data, args.platform, args.timeout,
                                  args.preview_seconds if last else 0)
        if first_ms is None:
            sys.exit(f"startup_bench: run {run + 1}: no frame was painted within {args.timeout} s")
        firsts.append(first_ms)
        baselines.append(gst_baseline_ms())
        if last:
            rss = kib

    median = statistics.median(firsts)
    baseline = statistics.median(baselines)
    print(f"platform: {args.platform}, runs: {args.runs}")
    print(f"first processed frame painted: median {median:.0f} ms "
          f"(min {min(firsts):.0f}, max {max(firsts):.0f}); target <= {TARGET_MS:.0f} ms: "
          f"{'met' if median <= TARGET_MS else 'MISSED'}")
    print(f"gst-launch-1.0, one converted test frame: median {baseline:.0f} ms")
    print(f"ratio start-up / gst-launch: {median / baseline:.2f}")
    print(f"resident memory after {args.preview_seconds:.0f} s of preview: {rss / 1024:.1f} MiB")
    return 0 if median <= TARGET_MS else 1


if __name__ == "__main__":
    sys.exit(main())
