"""Figures of the browser build (measurements, not a test: nothing here passes or fails).

Usage: python3 web/figures.py [--build build-web] [--native build/app/bazubazu] [--seeds 1,2,3]
                              [--seconds 2,10,20,30,60,120] [--loads 3] [--level-seconds 20]
Prints, as a table each:
- the download: game.wasm, game.js and game.data (and index.html), raw and gzip -9;
- the time from opening the page to the menu in headless Chromium (a fresh browser each time),
  to the menu's first frame (an advertisement comes over it then, as on a phone);
- the level's frame time in the browser at 1280 x 720 (the game's own frame-ms lines, 120 frames
  each), standing at the start after the intro;
- seeded headless bot runs (--autoplay) under node and natively, of each length in --seconds:
  the state hash of each at the end, side by side (a difference is a finding: the two builds' floating point parts ways), and
  their wall times.
"""
import argparse
import gzip
import hashlib
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import cdp  # noqa: E402
import serve  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAME_LINE = re.compile(r"bazu-test: frame-ms mean ([0-9.]+) worst ([0-9.]+) over (\d+)")


def sizes(build):
    print("download                 raw (kB)   gzip -9 (kB)")
    raw_total = gz_total = 0
    for name in ("game.wasm", "game.js", "game.data", "index.html"):
        with open(os.path.join(build, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        raw_total += len(data)
        gz_total += packed
        print("  %-20s %10.0f %14.0f" % (name, len(data) / 1000, packed / 1000))
    print("  %-20s %10.0f %14.0f   (%.2f MB gzip; goal 8 MB)" % ("all", raw_total / 1000, gz_total / 1000,
                                                                gz_total / 1e6))


def load_times(address, loads):
    print("\npage load to the menu, headless Chromium 1280 x 720 (s)")
    first = []
    for _ in range(loads):
        browser = cdp.Browser()  # a browser of its own each time: nothing compiled or stored before
        try:
            browser.viewport(1280, 720)
            start = time.monotonic()
            browser.navigate(address + "index.html?test")
            if browser.wait_console(browser_test.scene_line(0), browser_test.MENU_TIMEOUT) is None:
                print("  the menu did not come")
                continue
            first.append(time.monotonic() - start)
        finally:
            browser.close()
    if first:
        print("  to the menu's first frame: median %.2f  (%s)" % (statistics.median(first),
                                                               ", ".join("%.2f" % v for v in first)))


def level_frames(address, seconds):
    print("\nthe level's frame time in headless Chromium at 1280 x 720 (software WebGL: SwiftShader)")
    browser = cdp.Browser()
    try:
        browser.viewport(1280, 720)
        browser.navigate(address + "index.html?test")
        browser.wait_console(browser_test.scene_line(0), browser_test.MENU_TIMEOUT)
        play = browser_test.menu_ready(browser, 1, False)
        if not play:
            print("  no Play button")
            return
        browser.click(*browser_test.centre(play, 1))
        if not browser_test.level_ready(browser, 1, False):
            print("  the level did not start")
            return
        browser.wait_console(lambda _: False, 3)  # the level settles
        mark = len(browser.console)
        browser.wait_console(lambda _: False, seconds)
        windows = [FRAME_LINE.search(t) for _, t in browser.console[mark:]]
        windows = [(float(m.group(1)), float(m.group(2))) for m in windows if m]
    finally:
        browser.close()
    if not windows:
        print("  no frame-ms line")
        return
    means = [m for m, _ in windows]
    print("  %d windows of 120 frames: mean %.1f ms (%.0f fps), median window %.1f ms, worst frame %.1f ms" %
          (len(windows), statistics.mean(means), 1000 / statistics.mean(means), statistics.median(means),
           max(w for _, w in windows)))


def without_heap_figures(state):
    """A hash of the report with the diagnostics overlay's text left out: it shows the heap in MB,
    which differs between the two builds' allocators while the game's state is the same."""
    state = json.loads(json.dumps(state))
    state.pop("stateHash", None)
    for o in state.get("objects", []):
        o.get("components", {}).get("AndroidPerfOverlay", {}).pop("text", None)
    return hashlib.sha1(json.dumps(state, sort_keys=True).encode()).hexdigest()[:16]


def bot_run(command, seed, seconds, folder, name):
    report = os.path.join(folder, "%s-%d.json" % (name, seed))
    prefs = os.path.join(folder, "%s-%d-prefs.json" % (name, seed))
    args = command + ["--headless", "--autoplay", "--seed", str(seed), "--seconds", str(seconds), "--prefs", prefs,
                      "--report", report, "--assets", os.path.join(ROOT, "content", "assets")]
    start = time.monotonic()
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    wall = time.monotonic() - start
    if done.returncode != 0 or not os.path.isfile(report):
        return None, None, wall
    with open(report) as f:
        state = json.load(f)
    return state.get("stateHash"), without_heap_figures(state), wall


def node_vs_native(build, native, seeds, durations):
    print("\nseeded headless bot runs (--autoplay from the menu): state hashes at the end (wall times)")
    node = ["node", "--no-experimental-fetch", os.path.join(build, "node", "bazubazu.js")]
    if not os.path.isfile(native):
        print("  no native program at " + native)
        return
    print("  'apart from heap': the reports are alike once the diagnostics overlay's heap text is left out")
    print("  seed  game s  native                     node                       same  apart from heap")
    with tempfile.TemporaryDirectory(prefix="bazu-figures-") as folder:
        for seed in seeds:
            for seconds in durations:
                a, ca, wa = bot_run([native], seed, seconds, folder, "native")
                b, cb, wb = bot_run(node, seed, seconds, folder, "node")
                print("  %4d  %6g  %-16s (%5.1f s)  %-16s (%5.1f s)  %-4s  %s" % (
                    seed, seconds, a, wa, b, wb, "yes" if a and a == b else "no", "yes" if ca and ca == cb else "no"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build-web"))
    parser.add_argument("--native", default=os.path.join(ROOT, "build", "app", "bazubazu"))
    parser.add_argument("--seeds", default="1,2,3")
    parser.add_argument("--seconds", default="2,10,20,30,60,120", help="game seconds of each bot run, a list")
    parser.add_argument("--loads", type=int, default=3)
    parser.add_argument("--level-seconds", type=float, default=20)
    args = parser.parse_args()
    sizes(args.build)
    server, address = serve.serve(args.build)
    try:
        load_times(address, args.loads)
        level_frames(address, args.level_seconds)
    finally:
        server.shutdown()
    node_vs_native(args.build, args.native, [int(s) for s in args.seeds.split(",")],
                   [float(s) for s in args.seconds.split(",")])


if __name__ == "__main__":
    main()
