"""The browser build, tested in headless Chromium as a player would use it.

Usage: python3 web/browser_test.py [BUILD_DIR] [--out DIR]
Serves BUILD_DIR (default build-web) on 127.0.0.1, opens it with "?test" (the game then prints what
it shows on the console), and checks through the DevTools protocol: the menu is drawn, a click on
Play starts the level, a changed setting survives a reload, a finger on the movement stick moves
the player on a phone-sized touch screen, and nothing threw and WebGL reported no error. Then the
node build (build-web/node) plays headless with the bot, twice with one seed. Screenshots
go to DIR (default build-web/screenshots). Ends with "N passed, N failed"; exit code 1 on a failure.
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import serve  # noqa: E402

MENU_TIMEOUT = 90     # software WebGL on a busy machine is slow to build the first frames
LEVEL_TIMEOUT = 120


class Checks:
    def __init__(self):
        self.passed, self.failed = 0, 0
        self.started = time.monotonic()

    def check(self, name, ok, detail=""):
        stamp = "[%5.1f s] " % (time.monotonic() - self.started)
        if ok:
            self.passed += 1
            print(stamp + "ok   " + name + (": " + detail if detail else ""), flush=True)
        else:
            self.failed += 1
            print(stamp + "FAIL " + name + (": " + detail if detail else ""), flush=True)
        return ok


def ui_rect(report, name, interactable=None):
    for item in (report or {}).get("ui", []):
        if item["name"] == name and (interactable is None or item["interactable"] == interactable):
            return item["rect"]
    return None


def find_object(report, name):
    for o in (report or {}).get("objects", []):
        if o["name"] == name:
            return o
    return None


def wait_for(browser, test, timeout, every=0.25):
    """Polls the game's report until test(report) gives something true; returns it or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        report = browser.report()
        value = test(report) if report else None
        if value:
            return value
        browser.wait_console(lambda _: False, every)
    return None


def centre(rect, scale):
    x, y, w, h = rect
    return (x + w / 2) / scale, (y + h / 2) / scale


def scene_line(number):
    return lambda text: text.startswith("bazu-test: scene %d " % number)


def picture_ok(checks, name, picture):
    colours, share = cdp.picture_summary(picture)
    return checks.check(name, colours >= 24 and share >= 0.05,
                        "%d colours, %.0f%% of the picture off its commonest colour" % (colours, share * 100))


def page_buttons_clear(checks, browser, scale, where):
    """The page's own fullscreen button, where shown, covers none of the game's buttons."""
    box = browser.evaluate("(function () { var b = document.getElementById('fullscreen');"
                           " if (getComputedStyle(b).display === 'none') return null;"
                           " var r = b.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")
    covered = []
    if box:
        for item in (browser.report() or {}).get("ui", []):
            if not item["button"]:
                continue
            x, y, w, h = (v / scale for v in item["rect"])
            if x < box[0] + box[2] and box[0] < x + w and y < box[1] + box[3] and box[1] < y + h:
                covered.append(item["name"])
    return checks.check(where + ": the page's fullscreen button covers no button of the game's", not covered,
                        ", ".join(covered) if covered else ("shown" if box else "not shown"))


def press(browser, rect, scale, touch):
    x, y = centre(rect, scale)
    if touch:
        browser.touch("touchStart", x, y)
        time.sleep(0.1)
        browser.touch("touchEnd", x, y)
    else:
        browser.click(x, y)


COVERS = ("CloseButton", "RateUsClose", "CongratulationsContinue", "IntroSkipButton")


def until(browser, goal, scale, touch, timeout=60):
    """Polls the game's report until goal(report) gives something true, and meanwhile closes what
    the game puts over the screen (a house advertisement once its Close button may be pressed,
    the request for a rating, the level's intro) as a player would. Answers goal's value, or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        report = browser.report()
        covered = False
        for name in COVERS:
            cover = ui_rect(report, name, True)
            if cover:
                press(browser, cover, scale, touch)
                covered = True
                break
        value = None if covered or not report else goal(report)
        if value:
            return value
        browser.wait_console(lambda _: False, 0.5)
    return None


def menu_ready(browser, scale, touch, timeout=60):
    return until(browser, lambda r: ui_rect(r, "PlayButton", True), scale, touch, timeout)


def level_ready(browser, scale, touch, timeout=LEVEL_TIMEOUT):
    """The movement stick's rectangle once the level is running and its controls are shown."""
    def playing(report):
        player = find_object(report, "Player")
        return report["scene"]["number"] == 1 and player and player["active"] and ui_rect(report, "MoveStick")
    return until(browser, playing, scale, touch, timeout)


def open_game(browser, address, width, height, scale, touch):
    browser.viewport(width, height, scale, touch)
    browser.navigate(address + "index.html?test")
    return browser.wait_console(scene_line(0), MENU_TIMEOUT)


def desktop(checks, browser, address, out):
    started = time.monotonic()
    checks.check("desktop: the menu scene starts", open_game(browser, address, 1280, 720, 1, False) is not None,
                 "%.1f s after the page was opened" % (time.monotonic() - started))
    browser.wait_console(lambda t: t.startswith("bazu-test: frame-ms"), 30)
    play = menu_ready(browser, 1, False)
    checks.check("desktop: Play can be pressed", play is not None)
    picture_ok(checks, "desktop: the menu is drawn", browser.screenshot(os.path.join(out, "menu-desktop.png")))

    # A setting changed on the menu is saved, and the page brings it back after a reload.
    settings = wait_for(browser, lambda r: ui_rect(r, "SettingsButton", True), 10)
    before = (find_object(browser.report(), "TimerToggle") or {}).get("components", {}).get("ToggleButton", {})
    if checks.check("desktop: the settings open", settings is not None):
        browser.click(*centre(settings, 1))
        toggle = wait_for(browser, lambda r: ui_rect(r, "TimerToggle", True), 10)
        if checks.check("desktop: the run timer's switch is shown", toggle is not None):
            mark = len(browser.console)
            browser.click(*centre(toggle, 1))
            browser.wait_console(lambda t: t.startswith("bazu-test: saved"), 10, since=mark)
            after = wait_for(browser, lambda r: (find_object(r, "TimerToggle") or {}).get("components", {})
                             .get("ToggleButton", {}).get("isToggled") != before.get("isToggled"), 5)
            checks.check("desktop: a click flips the switch", after is not None)
            browser.reload()
            browser.wait_console(scene_line(0), MENU_TIMEOUT)
            menu_ready(browser, 1, False)
            kept = wait_for(browser, lambda r: (find_object(r, "TimerToggle") or {}).get("components", {})
                            .get("ToggleButton", {}).get("isToggled") != before.get("isToggled"), 15)
            checks.check("desktop: the changed setting survives a reload", kept is not None)

    back = wait_for(browser, lambda r: ui_rect(r, "SettingsBack", True), 2)
    if back:
        browser.click(*centre(back, 1))
    play = menu_ready(browser, 1, False)
    if not checks.check("desktop: Play is there to click", play is not None):
        return
    mark = len(browser.console)
    browser.click(*centre(play, 1))
    ready = level_ready(browser, 1, False)
    checks.check("desktop: a click on Play starts the level",
                 browser.wait_console(scene_line(1), 1, since=mark) is not None)
    checks.check("desktop: the level's controls come up", ready is not None)
    browser.wait_console(lambda t: t.startswith("bazu-test: frame-ms"), 30)
    picture_ok(checks, "desktop: the level is drawn", browser.screenshot(os.path.join(out, "level-desktop.png")))


AUDIO_STATE = "(typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx.state : 'none'"


def phone(checks, browser, address, out):
    scale = 2.0
    checks.check("phone: the menu scene starts", open_game(browser, address, 844, 390, scale, True) is not None)
    before = browser.evaluate(AUDIO_STATE)
    play = menu_ready(browser, scale, True)
    if play and before == "suspended":  # the first tap was the advertisement's Close
        wait_for(browser, lambda _: browser.evaluate(AUDIO_STATE) == "running", 5)
    after = browser.evaluate(AUDIO_STATE)
    checks.check("phone: the sound starts at the first tap", before == "suspended" and after == "running",
                 "%s before, %s after" % (before, after))
    picture_ok(checks, "phone: the menu is drawn", browser.screenshot(os.path.join(out, "menu-phone.png")))
    fullscreen = browser.evaluate("getComputedStyle(document.getElementById('fullscreen')).display")
    checks.check("phone: the page offers a fullscreen button", fullscreen == "block", "display: %s" % fullscreen)
    page_buttons_clear(checks, browser, scale, "phone menu")
    if not checks.check("phone: Play is there to tap", play is not None):
        return
    mark = len(browser.console)
    press(browser, play, scale, True)
    stick = level_ready(browser, scale, True)
    checks.check("phone: a tap on Play starts the level",
                 browser.wait_console(scene_line(1), 1, since=mark) is not None)
    if not checks.check("phone: the movement stick is shown", stick is not None):
        return
    w, h = stick[2] / scale, stick[3] / scale
    checks.check("phone: the movement stick is big enough for a thumb", min(w, h) >= 60,
                 "%.0f x %.0f CSS px on an 844 x 390 screen" % (w, h))
    buttons = [(item["name"], item["rect"][2] / scale, item["rect"][3] / scale)
               for item in browser.report()["ui"] if item["button"] and item["interactable"]]
    checks.check("phone: the level's buttons are big enough for a finger",
                 buttons and all(min(w, h) >= 40 for _, w, h in buttons),
                 ", ".join("%s %.0f x %.0f" % b for b in buttons) + " CSS px")
    browser.wait_console(lambda t: t.startswith("bazu-test: frame-ms"), 30)
    page_buttons_clear(checks, browser, scale, "phone level")
    browser.screenshot(os.path.join(out, "level-phone.png"))

    start = (find_object(browser.report(), "Player") or {}).get("position")
    x, y = centre(stick, scale)
    reach = min(w, h) * 0.45
    browser.touch("touchStart", x, y)
    for i in range(1, 11):
        browser.touch("touchMove", x, y - reach * i / 10)
        time.sleep(0.03)
    browser.wait_console(lambda _: False, 2.5)  # held forward for a while
    moved = (find_object(browser.report(), "Player") or {}).get("position")
    browser.touch("touchEnd", x, y - reach)
    distance = math.dist(start, moved) if start and moved else 0.0
    checks.check("phone: a drag on the movement stick moves the player", distance > 0.5,
                 "moved %.2f m" % distance)

    # Turned upright: the canvas takes the new shape and the game lays its buttons out for it.
    browser.viewport(390, 844, scale, True)
    def laid_out(report):
        pause = ui_rect(report, "PauseButton")
        return pause if pause and 300 * scale < pause[0] and pause[0] + pause[2] <= 390 * scale else None
    upright = wait_for(browser, laid_out, 10)
    canvas = browser.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
    checks.check("phone: turned upright, the game follows the new shape", upright is not None and
                 canvas == [390 * scale, 844 * scale], "canvas %s, pause button at %s" % (canvas, upright))
    browser.screenshot(os.path.join(out, "level-phone-upright.png"))


def node_run(build, seed, seconds, folder, name):
    """A seeded headless bot run of the node build; answers (exit code, report or None)."""
    report, prefs = os.path.join(folder, name + ".json"), os.path.join(folder, name + "-prefs.json")
    assets = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "content", "assets")
    done = subprocess.run(["node", "--no-experimental-fetch", os.path.join(build, "node", "bazubazu.js"), "--headless",
                           "--autoplay", "--seed", str(seed), "--seconds", str(seconds), "--prefs", prefs,
                           "--report", report, "--assets", assets],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    if not os.path.isfile(report):
        return done.returncode, None
    with open(report) as f:
        return done.returncode, json.load(f)


def node(checks, build):
    """The same program under node, headless: the bot plays into the level, twice the same."""
    with tempfile.TemporaryDirectory(prefix="bazu-node-") as folder:
        runs = [node_run(build, 5, 60, folder, "run%d" % i) for i in (1, 2)]
    (code, first), (_, second) = runs
    checks.check("node: a headless bot run ends well", code == 0 and first is not None, "exit code %d" % code)
    if not first or not second:
        return
    player = find_object(first, "Player")
    checks.check("node: the bot got into the level", first["scene"]["number"] == 1 and player and player["active"],
                 "scene %s" % first["scene"]["name"])
    checks.check("node: two runs of one seed end in the same state", first["stateHash"] == second["stateHash"],
                 "%s, %s" % (first["stateHash"], second["stateHash"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build-web")
    parser.add_argument("--out", default=None)
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("--only", choices=("desktop", "phone", "node"), help="one part alone")
    args = parser.parse_args()
    out = args.out or os.path.join(args.build, "screenshots")
    os.makedirs(out, exist_ok=True)
    checks = Checks()
    if not os.path.isfile(os.path.join(args.build, "game.wasm")):
        checks.check("the browser build is there", False, args.build + "/game.wasm is missing")
        print("%d passed, %d failed" % (checks.passed, checks.failed))
        return 1
    server, address = serve.serve(args.build)
    print("serving " + address, flush=True)
    log = (lambda line: print("  " + line, flush=True)) if args.verbose else None
    consoles, exceptions = [], []
    for run in (desktop, phone):
        if args.only and run.__name__ != args.only:
            continue
        # The phone's browser lets sound start only after a gesture, as phones do.
        browser = cdp.Browser(log=log, autoplay=run is not phone)
        try:
            run(checks, browser, address, out)
        except cdp.BrowserError as error:
            checks.check(run.__name__ + ": the browser answers", False, str(error))
        finally:
            browser.pump()
            consoles += [text for _, text in browser.console]
            exceptions += browser.exceptions
            browser.close()
    server.shutdown()
    if not args.only or args.only == "node":
        node(checks, args.build)
    webgl = [t for t in consoles if "webgl error" in t or "GL_INVALID" in t or "WebGL: INVALID" in t]
    aborts = [t for t in consoles if "Aborted(" in t or "bazu: uncaught" in t]
    checks.check("no uncaught exception", not exceptions and not aborts, "; ".join((exceptions + aborts)[:3]))
    checks.check("no WebGL error", not webgl, "; ".join(webgl[:3]))
    print("screenshots in " + out)
    print("%d passed, %d failed" % (checks.passed, checks.failed))
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
