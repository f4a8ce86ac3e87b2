"""Drives a headless Chromium through the DevTools protocol over --remote-debugging-pipe.

Standard library only. Used by the browser test (web/browser_test.py) and the figures script
(web/figures.py): start the browser, open a page, read its console, press and touch it, take
screenshots, and decode them to check pixels.
"""
import base64
import json
import os
import queue
import shutil
import struct
import subprocess
import tempfile
import threading
import time
import zlib

BROWSERS = ("chromium-headless-shell", "chromium", "chromium-browser")


def find_browser():
    for name in BROWSERS:
        path = shutil.which(name)
        if path:
            return path
    return None


class BrowserError(Exception):
    pass


class Browser:
    """One browser process with one page; the profile (and so IndexedDB) lasts as long as it."""

    def __init__(self, executable=None, log=None, autoplay=True):
        executable = executable or find_browser()
        if not executable:
            raise BrowserError("no Chromium found (install chromium-headless-shell)")
        self.profile = tempfile.mkdtemp(prefix="bazu-chromium-")
        self.log = log or (lambda line: None)
        self.console = []          # (seconds since start, text) of every console line and log entry
        self.exceptions = []       # uncaught exceptions, as text
        self.started = time.monotonic()
        self._events = queue.Queue()
        self._replies = {}
        self._reply_ready = threading.Condition()
        self._next_id = 0
        self._buffer = b""
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The protocol's pipe is fds 3 (commands in) and 4 (answers out) of the browser.
        high_r, high_w = os.dup(to_browser_r), os.dup(from_browser_w)

        def place_pipes():
            os.dup2(high_r, 3)
            os.dup2(high_w, 4)

        args = [executable, "--headless", "--remote-debugging-pipe", "--user-data-dir=" + self.profile,
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-extensions", "--mute-audio",
                "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--ignore-gpu-blocklist", "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
                "--window-size=1280,720", "about:blank"]
        if autoplay:  # sound may start before a gesture; without it, as on a phone, only after one
            args.insert(1, "--autoplay-policy=no-user-gesture-required")
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to start as root
        self.proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, pass_fds=(3, 4), preexec_fn=place_pipes)
        for fd in (to_browser_r, from_browser_w, high_r, high_w):
            os.close(fd)
        self._stderr_tail = []
        threading.Thread(target=self._read_stderr, daemon=True).start()
        threading.Thread(target=self._read, daemon=True).start()
        self.session = None
        self._attach()

    # ------------------------------------------------------------------ protocol plumbing
    def _read_stderr(self):
        for line in self.proc.stderr:
            self._stderr_tail = (self._stderr_tail + [line.decode(errors="replace").rstrip()])[-20:]

    def _read(self):
        while True:
            try:
                chunk = os.read(self._from_browser, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                self._events.put(None)
                with self._reply_ready:
                    self._reply_ready.notify_all()
                return
            self._buffer += chunk
            while b"\0" in self._buffer:
                raw, self._buffer = self._buffer.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self._reply_ready:
                        self._replies[message["id"]] = message
                        self._reply_ready.notify_all()
                else:
                    self._events.put(message)

    def send(self, method, params=None, session=True, timeout=60):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._reply_ready:
            while self._next_id not in self._replies:
                left = deadline - time.monotonic()
                if left <= 0 or self.proc.poll() is not None:
                    raise BrowserError("no answer to %s (browser: %s)" % (method, " | ".join(self._stderr_tail[-3:])))
                self._reply_ready.wait(min(left, 0.5))
            reply = self._replies.pop(self._next_id)
        self.pump()
        if "error" in reply:
            raise BrowserError("%s: %s" % (method, reply["error"].get("message")))
        return reply.get("result", {})

    def pump(self):
        """Takes in the events that arrived: console lines, log entries, exceptions."""
        while True:
            try:
                event = self._events.get_nowait()
            except queue.Empty:
                return
            if event is None:
                return
            self._note(event)

    def _note(self, event):
        method, params = event.get("method"), event.get("params", {})
        now = time.monotonic() - self.started
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append((now, text))
            self.log("console: " + text)
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            text = "[%s %s] %s" % (entry.get("source"), entry.get("level"), entry.get("text"))
            self.console.append((now, text))
            self.log("log: " + text)
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "exception")
            self.exceptions.append(text)
            self.log("exception: " + text)

    def _attach(self):
        targets = self.send("Target.getTargets", session=False)["targetInfos"]
        pages = [t for t in targets if t.get("type") == "page"]
        target = pages[0]["targetId"] if pages else self.send("Target.createTarget", {"url": "about:blank"},
                                                               session=False)["targetId"]
        self.session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Runtime", "Log", "Page"):
            self.send(domain + ".enable")

    # ------------------------------------------------------------------ what a test does
    def viewport(self, width, height, scale=1.0, touch=False):
        self.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": scale,
                                                         "mobile": touch, "screenWidth": width, "screenHeight": height})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5 if touch else 1})

    def navigate(self, url):
        self.console_mark = len(self.console)
        self.send("Page.navigate", {"url": url})

    def reload(self):
        self.console_mark = len(self.console)
        self.send("Page.reload", {"ignoreCache": True})

    def wait_console(self, predicate, timeout, since=None):
        """Waits for a console line (since the last navigation) for which predicate(text) holds."""
        start = self.console_mark if since is None else since
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            for _, text in self.console[start:]:
                if predicate(text):
                    return text
            start = len(self.console)
            if time.monotonic() > deadline:
                return None
            if self.proc.poll() is not None:
                raise BrowserError("the browser ended: " + " | ".join(self._stderr_tail[-5:]))
            try:
                event = self._events.get(timeout=0.1)
            except queue.Empty:
                continue
            if event is not None:
                self._note(event)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in result:
            raise BrowserError("evaluating %s: %s" % (expression, result["exceptionDetails"].get("text")))
        return result.get("result", {}).get("value")

    def report(self):
        """The game's report (scene, objects, shown interface rectangles), or None before it runs."""
        text = self.evaluate("window.Module && Module.calledRun ? Module.ccall('bazu_web_report', 'string', [], []) : ''")
        return json.loads(text) if text else None

    def screenshot(self, path, check_scale=0.25):
        """Writes the page as a PNG; answers a smaller copy of it, decoded, for checking pixels."""
        data = base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])
        with open(path, "wb") as out:
            out.write(data)
        size = self.evaluate("[innerWidth, innerHeight]")
        clip = {"x": 0, "y": 0, "width": size[0], "height": size[1], "scale": check_scale}
        small = base64.b64decode(self.send("Page.captureScreenshot", {"format": "png", "clip": clip})["data"])
        return decode_png(small)

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1,
                                                   "buttons": 1 if kind == "mousePressed" else 0})
            time.sleep(0.05)

    def touch(self, kind, x, y, finger=1):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": finger, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def close(self):
        try:
            self.send("Browser.close", session=False, timeout=5)
        except (BrowserError, OSError):
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def decode_png(data):
    """(width, height, rows of RGBA tuples' flat bytes) of an 8-bit RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, colour = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError("PNG of depth %d colour type %d" % (depth, colour))
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row) if channels == 3 else bytes(v for j, v in enumerate(row) if j % 4 != 3))
        previous = row
    return width, height, rows


def picture_summary(picture, step=1):
    """Distinct colours and the share of pixels away from the commonest colour, on a grid."""
    width, height, rows = picture
    counts = {}
    for y in range(0, height, step):
        row = rows[y]
        for x in range(0, width, step):
            key = row[x * 3:x * 3 + 3]
            counts[key] = counts.get(key, 0) + 1
    total = sum(counts.values())
    commonest = max(counts.values()) if counts else 0
    return len(counts), (total - commonest) / total if total else 0.0
