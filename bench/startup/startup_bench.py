#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up benchmark of the program with the test camera.

Measures, over several starts, the time from starting the process to the first processed camera
frame painted in the main window (the program prints "zemra: first frame painted" when
ZEMRA_REPORT_FIRST_FRAME=1), and the resident memory after 10 s of preview. As a yardstick it
times, in the same run, a bare GStreamer pipeline that starts the same kind of test picture and
converts one frame (gst-launch-1.0), and prints our time as a ratio of it. It also prints how
long the gallery's start (loading its web engine, once, after the first frame) holds the UI thread,
as the program reports it ("zemra: gallery started, UI thread held <n> ms").

The starts are made with scene folders of different sizes (--scene-counts, 4 and 500 by default:
the default scenes, copied under new names up to the count). The scene list's thumbnails are made
after the first frame, so the large folder may delay it by at most 50 ms.

    bench/startup/startup_bench.py [--bin build/bin] [--runs 5] [--preview-seconds 10]
                                   [--platform xvfb|offscreen] [--scene-counts 4,500]

Under --platform xvfb (the default when xvfb-run exists and no display is set) the script runs
itself under xvfb-run, so the window is painted on a real X display.
"""

import argparse
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import uuid

MARKER = b"zemra: first frame painted"
GALLERY_MARKER = b"zemra: gallery started, UI thread held "
GALLERY_WAIT_S = 15.0
TARGET_MS = 1000.0
SCENES_DELAY_TARGET_MS = 50.0


def parse_args():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(here, "..", "..", "build", "bin"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--preview-seconds", type=float, default=10.0)
    default_platform = "xvfb" if shutil.which("xvfb-run") else "offscreen"
    parser.add_argument("--platform", choices=["xvfb", "offscreen"], default=default_platform)
    parser.add_argument("--timeout", type=float, default=30.0)
    parser.add_argument("--scene-counts", default="4,500",
                        help="scene folder sizes to start with, comma separated")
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


def fill_scene_folder(folder, count):
    """Copies the scenes there under new names until the folder holds count of them."""
    originals = sorted(os.listdir(folder))
    if not originals:
        return
    number = 0
    while len(os.listdir(folder)) < count:
        source = originals[number % len(originals)]
        stem, extension = os.path.splitext(source)
        shutil.copyfile(os.path.join(folder, source),
                        os.path.join(folder, f"{stem}-{number:04d}{extension}"))
        number += 1


def one_start(program, data, platform, timeout, preview_seconds, scenes):
    """Milliseconds to the first painted frame, and the resident KiB after the preview."""
    with tempfile.TemporaryDirectory(prefix="zemra-startup-") as root:
        shutil.copytree(data, os.path.join(root, "Data"))
        fill_scene_folder(os.path.join(root, "Data", "bianKuang"), scenes)
        # The copies reach the disk before the clock starts, so that their write-back does not
        # weigh on one case's start.
        os.sync()
        env = program_environment(root, platform)
        start = time.monotonic()
        process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, bufsize=0)
        first_ms = None
        held_ms = None
        try:
            deadline = start + timeout
            while time.monotonic() < deadline:
                line = process.stdout.readline()
                if not line:
                    break
                if MARKER in line:
                    first_ms = (time.monotonic() - start) * 1000.0
                    break
            # Then the gallery's start, which holds the UI thread once after the first frame.
            gallery_deadline = time.monotonic() + GALLERY_WAIT_S
            while first_ms is not None and time.monotonic() < gallery_deadline:
                ready, _, _ = select.select([process.stdout], [], [],
                                            max(0.0, gallery_deadline - time.monotonic()))
                if not ready:
                    break
                line = process.stdout.readline()
                if not line:
                    break
                if GALLERY_MARKER in line:
                    held_ms = int(line[len(GALLERY_MARKER):].split()[0])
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
        return first_ms, rss, held_ms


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

    counts = [int(n) for n in args.scene_counts.split(",") if n.strip()]
    firsts = {count: [] for count in counts}
    baselines, rss, helds = [], 0, []
    for run in range(args.runs):
        last = run == args.runs - 1
        # The cases take turns, so that a change of the machine's load hits them alike.
        for index, count in enumerate(counts):
            keep = last and index == 0
            first_ms, kib, held_ms = one_start(program, data, args.platform, args.timeout,
                                               args.preview_seconds if keep else 0, count)
            if first_ms is None:
                sys.exit(f"startup_bench: run {run + 1} with {count} scenes: no frame was "
                         f"painted within {args.timeout} s")
            firsts[count].append(first_ms)
            if held_ms is not None:
                helds.append(held_ms)
            if keep:
                rss = kib
        baselines.append(gst_baseline_ms())

    baseline = statistics.median(baselines)
    medians = {count: statistics.median(values) for count, values in firsts.items()}
    print(f"platform: {args.platform}, runs: {args.runs}")
    for count in counts:
        values = firsts[count]
        print(f"{count} scenes: first processed frame painted: median {medians[count]:.0f} ms "
              f"(min {min(values):.0f}, max {max(values):.0f}); ratio to gst-launch: "
              f"{medians[count] / baseline:.2f}")
    print(f"gst-launch-1.0, one converted test frame: median {baseline:.0f} ms")
    if helds:
        print(f"gallery start after the first frame: UI thread held median "
              f"{statistics.median(helds):.0f} ms (min {min(helds)}, max {max(helds)}; "
              f"{len(helds)} starts)")
    else:
        print("gallery start after the first frame: not reported (no gallery module?)")
    print(f"resident memory after {args.preview_seconds:.0f} s of preview "
          f"({counts[0]} scenes): {rss / 1024:.1f} MiB")
    ok = medians[counts[0]] <= TARGET_MS
    print(f"target first frame <= {TARGET_MS:.0f} ms with {counts[0]} scenes: "
          f"{'met' if ok else 'MISSED'}")
    if len(counts) > 1:
        delay = medians[counts[-1]] - medians[counts[0]]
        met = delay <= SCENES_DELAY_TARGET_MS
        print(f"{counts[-1]} scenes against {counts[0]}: first frame {delay:+.0f} ms; target "
              f"<= +{SCENES_DELAY_TARGET_MS:.0f} ms: {'met' if met else 'MISSED'}")
        ok = ok and met
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
