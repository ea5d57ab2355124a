"""The real Kestova as a user and a screen reader meet it, for the end-to-end scripts
that run inside desktop_session: starting and closing the app with prepared settings,
reading its accessibility tree (AT-SPI), clicking controls with the real pointer at the
centre of the extents the tree reports, screenshots, WCAG contrast, the string tables
and the figures a date must give."""
import datetime
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
SETTINGS_WRITER = os.path.join(HERE, "settings_file.py")
MIN_TARGET = 24
TEXT_ROLES = {"label", "static", "heading", "paragraph", "text", "caption", "entry"}


class Report:
    """Counts checks and prints each one; the summary line ends a script."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what, detail=""):
        if ok:
            self.passed += 1
            print(f"ok: {what}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL: {what}{': ' + detail if detail else ''}", flush=True)
        return ok

    def finish(self):
        print(f"{self.passed} passed, {self.failed} failed", flush=True)
        return 0 if self.failed == 0 and self.passed > 0 else 1


# ---------------------------------------------------------------- string tables


def _table(path, name):
    text = open(path, encoding="utf-8").read()
    start = text.index(f"Texts {name}")
    body = text[start : text.index("};", start)]
    table = {}
    for key, literals in re.findall(r'\.(\w+)\s*=\s*((?:u"(?:[^"\\]|\\.)*"\s*)+)', body):
        table[key] = _unescape("".join(re.findall(r'u"((?:[^"\\]|\\.)*)"', literals)))
    return table


def _unescape(literal):
    """A C++ string literal's text: its \\uXXXX, \\n, \\" and \\\\ escapes read."""
    return re.sub(r'\\(u[0-9a-fA-F]{4}|.)',
                  lambda m: chr(int(m.group(1)[1:], 16)) if len(m.group(1)) == 5
                  else {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), literal)


def strings(language):
    """The app's and the toolkit's texts of one language, by key."""
    l10n = os.path.join(SOURCE, "src", "l10n")
    name = "kArabic" if language == "ar" else "kEnglish"
    own = os.path.join(l10n, f"app_localizations_{language}.cpp")
    table = _table(own, name)
    table.update(_table(os.path.join(l10n, "toolkit_localizations.cpp"), name))
    return table


def palette():
    """The twelve seed colours: (argb, English name, Arabic name)."""
    text = open(os.path.join(SOURCE, "src", "theme", "palette_colors.cpp"), encoding="utf-8").read()
    return [(int(argb, 16), en, ar)
            for argb, en, ar in re.findall(r'\{0x([0-9A-Fa-f]{8}), u"([^"]*)", u"([^"]*)"\}', text)]


# ---------------------------------------------------------------- expected figures


def difference(later, earlier):
    """Years, months and days between two dates, borrowing the later month's own length."""
    y1, m1, d1 = later.year, later.month, later.day
    y2, m2, d2 = earlier.year, earlier.month, earlier.day
    leap = y1 >= 1582 and (y1 % 4 == 0 and y1 % 100 != 0 or y1 % 400 == 0)
    length = [0, 31, 29 if leap else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
    if d1 < d2:
        days, m = d1 + length[m1] - d2, m1 - 1
    else:
        days, m = d1 - d2, m1
    if m < m2:
        months, y = m + 12 - m2, y1 - 1
    else:
        months, y = m - m2, y1
    return y - y2, months, days


def _date_with_overflow(year, month, day):
    try:
        return datetime.date(year, month, day)
    except ValueError:  # 29 February of a common year is 1 March
        return datetime.date(year, 3, 1)


def countdown(today, born):
    """Months and days until the next birthday."""
    years = difference(today, born)[0]
    following = _date_with_overflow(born.year + years + 1, born.month, born.day)
    d = list(difference(following, today))
    if d[0] == 1:
        return 11, 30
    if d[2] != 0:
        d[2] -= 1
    return d[1], d[2]


HIJRI_MONTHS = {
    "en": ["Muharram", "Safar", "Rabi' Al-Awwal", "Rabi' Al-Thani", "Jumada Al-Awwal",
           "Jumada Al-Thani", "Rajab", "Sha'aban", "Ramadan", "Shawwal", "Dhu Al-Qi'dah",
           "Dhu Al-Hijjah"],
    "ar": ["محرم", "صفر", "ربيع الاول", "ربيع الثاني", "جمادى الأول", "جمادى الثاني", "رجب",
           "شعبان", "رمضان", "شوال", "ذو القعدة", "ذو الحجة"],
}
WEEKDAYS = {
    "en": ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"],
    "ar": ["الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت", "الأحد"],
}


# The lead-time chips' names, for 0, 1, 3, 7 and 14 days ahead (Reminders.leadDayTexts).
LEAD_DAYS = [0, 1, 3, 7, 14]
LEAD_DAY_TEXTS = {
    "en": ["On the day", "1 day before", "3 days before", "1 week before", "2 weeks before"],
    "ar": ["في يومه", "قبله بيوم", "قبله بثلاثة أيام", "قبله بأسبوع", "قبله بأسبوعين"],
}


DIGITS = str.maketrans("٠١٢٣٤٥٦٧٨٩", "0123456789")


def numbers(text):
    """The numbers in a text, with Arabic-Indic digits read as well."""
    return re.findall(r"\d+", text.translate(DIGITS))


def day_cell(nodes, day, language):
    """The date dialog's cell of `day`, named by its full date (weekday, day, month,
    year)."""
    weekday = WEEKDAYS[language][day.weekday()]
    for node in nodes:
        found = numbers(node.name)
        if node.shown and node.role == "push button" and str(day.day) in found \
                and str(day.year) in found and weekday in node.name:
            return node
    return None


def arabic_digits(text):
    return "".join(chr(0x660 + int(c)) if c.isdigit() else c for c in text)


def hijri_text(born, language):
    """The Hijri line of the birth-day card, from the Umm al-Qura month-start table."""
    table = os.path.join(SOURCE, "src", "calendar", "data", "umm-al-qura-month-starts.tsv")
    found = None
    for line in open(table, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if line.startswith("#") or not fields[0].isdigit():
            continue
        start = datetime.date.fromisoformat(fields[2])
        if start > born:
            break
        found = int(fields[0]), int(fields[1]), start
    year, month, start = found
    text = f"{(born - start).days + 1} {HIJRI_MONTHS[language][month - 1]}, {year}"
    if language == "ar":
        text = arabic_digits(text)
    return f"{text} {strings(language)['hijriSuffix']}"


# ---------------------------------------------------------------- the accessibility tree


def _qt_version():
    try:
        out = subprocess.run(["/usr/lib/qt6/bin/qtpaths6", "--qt-query", "QT_VERSION"],
                             capture_output=True, text=True, check=True).stdout
        return tuple(int(part) for part in out.strip().split(".")[:2])
    except (OSError, subprocess.CalledProcessError, ValueError):
        return (6, 4)


# The Qt the app runs on, as (major, minor): where a later Qt fixes what 6.4 lacked, the
# checks ask for the better result there.
QT_VERSION = _qt_version()

# at-spi2-core 2.52 (Debian 13) calls ATSPI_ROLE_PUSH_BUTTON "button", earlier releases
# (Debian 12) "push button": the scripts speak of it by the older name on both.
ROLE_NAMES = {Atspi.Role.PUSH_BUTTON: "push button"}


class Node:
    """One accessible object as read at one moment."""

    def __init__(self, acc, depth, parent):
        self.acc = acc
        self.depth = depth
        self.parent = parent
        self.name = acc.get_name() or ""
        self.description = acc.get_description() or ""
        self.role = ROLE_NAMES.get(acc.get_role()) or acc.get_role_name() or ""
        self.states = {Atspi.StateType(s).value_nick for s in acc.get_state_set().get_states()}
        try:
            box = acc.get_extents(Atspi.CoordType.SCREEN)
            self.box = (box.x, box.y, box.width, box.height)
        except Exception:
            self.box = (0, 0, 0, 0)
        self.text = ""
        if not self.name and self.role in TEXT_ROLES:
            try:
                self.text = Atspi.Text.get_text(acc, 0, -1) or ""
            except Exception:  # no text interface
                pass

    @property
    def shown(self):
        return "showing" in self.states and "visible" in self.states and self.box[2] > 0 \
            and self.box[3] > 0

    @property
    def centre(self):
        x, y, w, h = self.box
        return x + w // 2, y + h // 2

    def label(self):
        return self.name or self.text

    def __repr__(self):
        return f"{self.role} {self.label()!r} {self.box}"


def _walk(acc, depth, parent, out):
    node = Node(acc, depth, parent)
    out.append(node)
    # What is not showing has nothing showing below it (a page under another one).
    if "showing" not in node.states and node.role not in ("application", "frame"):
        return
    try:
        count = acc.get_child_count()
    except Exception:
        return
    for i in range(count):
        try:
            child = acc.get_child_at_index(i)
        except Exception:
            child = None
        if child is not None:
            _walk(child, depth + 1, node, out)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "Kestova":
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


def tree():
    """Every accessible object of the app, in tree order; [] while it has none."""
    app = application()
    out = []
    if app is not None:
        try:
            _walk(app, 0, None, out)
        except Exception:
            return []
    return out


def until(condition, timeout=10.0, step=0.1):
    """Asks condition() until it gives something truthy or the time is up; returns its
    last answer."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)


def write_store(name, *entries):
    """Writes the store `name` (general_settings, people, reminders) of the app's
    settings folder in the private HOME, with entries as settings_file.py takes them."""
    folder = os.path.join(os.environ["HOME"], "Documents", "Kestova")
    os.makedirs(folder, exist_ok=True)
    subprocess.run([sys.executable, SETTINGS_WRITER, os.path.join(folder, name + ".kvlog"),
                    *entries], check=True)


def read_store(name):
    """The store `name` of the app's settings folder as it stands on disk: each key's last
    value in settings_file.py's notation (an integer as int, a deleted key left out); {}
    while there is no file. The app writes on its own thread: wait with until()."""
    path = os.path.join(os.environ["HOME"], "Documents", "Kestova", name + ".kvlog")
    if not os.path.exists(path):
        return {}
    out = subprocess.run([sys.executable, SETTINGS_WRITER, "--read", path], capture_output=True,
                         text=True).stdout
    values = {}
    for line in out.splitlines():
        if line.endswith(" deleted"):
            values.pop(line[: -len(" deleted")], None)
            continue
        key, _, value = line.partition("=")
        values[key] = int(value) if re.fullmatch(r"-?\d+", value) else value
    return values


def wait_for(predicate, timeout=10.0):
    """Reads the tree until predicate(nodes) gives something truthy; returns it or None."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate(tree())
        if result or time.monotonic() > deadline:
            return result or None
        time.sleep(0.15)


def named(name, role=None):
    """A predicate for wait_for: the showing node with that name (and role)."""
    def pick(nodes):
        for node in nodes:
            if node.shown and node.name == name and (role is None or node.role == role):
                return node
        return None
    return pick


def dump(nodes, out=sys.stdout):
    for node in nodes:
        flags = ",".join(sorted(s for s in node.states if s in (
            "showing", "focusable", "focused", "checked", "checkable", "selected", "sensitive")))
        print("  " * node.depth + f"{node.role} {node.name!r} text={node.text!r} {node.box} "
              f"[{flags}]", file=out)


# ---------------------------------------------------------------- the app and its window


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True,
                          text=True).stdout


def settle(seconds=0.35):
    """Lets an animation started by an input end (the toolkit's short durations)."""
    time.sleep(seconds)


class App:
    """One run of the real binary with a prepared settings file; `env` adds variables to
    its environment (a zone, a pinned clock)."""

    def __init__(self, binary, language_env="en_US.UTF-8", settings=None, env=None):
        self.binary = binary
        self.language_env = language_env
        self.settings = settings
        self.env = env or {}
        self.process = None
        self.window = None

    def start(self):
        folder = os.path.join(os.environ["HOME"], "Documents", "Kestova")
        os.makedirs(folder, exist_ok=True)
        data = os.path.join(folder, "general_settings.kvlog")
        if self.settings is not None:
            for stale in os.listdir(folder):
                os.remove(os.path.join(folder, stale))
            subprocess.run([sys.executable, SETTINGS_WRITER, data, *self.settings], check=True)
        env = dict(os.environ, LANG=self.language_env, **self.env)
        log = open(os.path.join(os.environ["HOME"], "app.log"), "w")
        self.process = subprocess.Popen([self.binary], env=env, stdout=log, stderr=log)
        # A loaded machine (a whole test run beside this one) can take its time.
        deadline = time.monotonic() + 40
        while time.monotonic() < deadline and self.process.poll() is None:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kestova$"],
                                   capture_output=True, text=True).stdout.split()
            if found:
                self.window = found[0]
                break
            time.sleep(0.1)
        if self.window is None:
            self.stop()
            raise RuntimeError("no window; " + open(log.name).read())
        # Ready when the tree shows the page's title bar buttons.
        if not wait_for(lambda nodes: any(n.role == "frame" and n.shown for n in nodes)
                        and any(n.role == "push button" and n.shown for n in nodes), 20):
            raise RuntimeError("no accessible window")
        settle(0.5)
        return self

    def geometry(self):
        """The window's inner area on the screen: x, y, width, height."""
        # xwininfo's absolute position is the server's own; xdotool's adds the frame's
        # offset a second time under a reparenting window manager.
        out = subprocess.run(["xwininfo", "-id", self.window], check=True, capture_output=True,
                             text=True).stdout
        value = lambda label: int(re.search(label + r":\s*(-?\d+)", out).group(1))  # noqa: E731
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                value("Height"))

    def frame(self, nodes=None):
        for node in nodes or tree():
            if node.role == "frame":
                return node
        return None

    def close(self):
        """Closes the window as a user does; returns the exit status."""
        if self.process is None:
            return None
        try:
            xdotool("windowactivate", "--sync", self.window, "key", "--clearmodifiers", "alt+F4")
            # Closing syncs the settings to disk, slower under another run's I/O.
            status = self.process.wait(30)
        except Exception:
            self.process.kill()
            status = self.process.wait()
        self.process = None
        return status

    def stop(self):
        if self.process is not None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.process = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


def target_problem(node, screen):
    """Why a pointer cannot rely on the node's extents, or None: smaller than 24 x 24,
    or not inside the visible window area (screen: x, y, width, height)."""
    x, y, w, h = node.box
    if w < MIN_TARGET or h < MIN_TARGET:
        return f"{w}x{h} is smaller than {MIN_TARGET}x{MIN_TARGET}"
    sx, sy, sw, sh = screen
    if x < sx or y < sy or x + w > sx + sw or y + h > sy + sh:
        return f"{node.box} is not inside the window {screen}"
    return None


def visible_area(app):
    """The part of the screen the window's content covers."""
    x, y, w, h = app.geometry()
    sw, sh = screen_size()
    left, top = max(0, x), max(0, y)
    return left, top, min(x + w, sw) - left, min(y + h, sh) - top


def screen_size():
    out = xdotool("getdisplaygeometry").split()
    return int(out[0]), int(out[1])


def click(app, report, name, role=None, what=None, timeout=10):
    """Finds the showing control by its accessible name and clicks the centre of its
    extents with the pointer, after checking that they make a real target."""
    node = wait_for(named(name, role), timeout)
    what = what or repr(name)
    if not report.check(node is not None, f"found {what}", "not in the tree"):
        dump(tree())
        return None
    problem = target_problem(node, visible_area(app))
    if not report.check(problem is None, f"{what} is a target the pointer can hit", problem or ""):
        return None
    x, y = node.centre
    xdotool("mousemove", x, y, "click", 1)
    return node


def wheel_into_view(app, name, role=None, turns=30):
    """Turns the wheel down over the window's middle, a notch at a time, until the showing
    control of that name (and role) lies wholly in the window; the node, or None."""
    for _ in range(turns):
        node = named(name, role)(tree())
        if node is not None and target_problem(node, visible_area(app)) is None:
            return node
        x, y, w, h = visible_area(app)
        xdotool("mousemove", x + w // 2, y + h // 2, "click", 5)
        settle(0.15)
    return None


def press(node):
    """Runs the node's Press action, as a screen reader does; False when it has none."""
    try:
        names = [Atspi.Action.get_action_name(node.acc, i)
                 for i in range(Atspi.Action.get_n_actions(node.acc))]
    except Exception:  # no action interface
        return False
    if "Press" not in names:
        return False
    Atspi.Action.do_action(node.acc, names.index("Press"))
    return True


def key(app, *keys):
    xdotool("key", "--window", app.window, "--clearmodifiers", *keys)


# ---------------------------------------------------------------- pixels and contrast


def screenshot():
    """The whole screen as (width, height, rgb bytes)."""
    data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                          check=True, capture_output=True).stdout
    fields = []
    at = 0
    while len(fields) < 4:  # P6, width, height, maxval, each after whitespace or comment
        while data[at : at + 1].isspace():
            at += 1
        if data[at : at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at : at + width * height * 3]


def pixels(shot, box):
    width, height, rgb = shot
    x, y, w, h = box
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(width, x + w), min(height, y + h)
    out = []
    for row in range(y0, y1):
        line = rgb[(row * width + x0) * 3 : (row * width + x1) * 3]
        out.extend(zip(line[0::3], line[1::3], line[2::3]))
    return out


def text_lines_contrast(shot, box):
    """text_contrast of each line of text drawn in the box, the lowest first; a node that
    shows two lines in two colours (a unit word over its figure) is judged by its worse
    line. Lines are the bands of rows holding pixels far from the box's background; the
    box is first inset, away from a decorated cell's border and rounded corners."""
    x, y, w, h = box
    dx, dy = min(16, w // 4), min(3, h // 8)
    x, y, w, h = x + dx, y + dy, w - 2 * dx, h - 2 * dy
    whole = text_contrast(shot, (x, y, w, h))
    if whole is None:
        return None
    background = whole[0]
    ink = []
    for row in range(y, y + h):
        line = pixels(shot, (x, row, w, 1))
        ink.append(any(max(abs(a - b) for a, b in zip(p, background)) > 40 for p in line))
    bands, start = [], None
    for i, marked in enumerate(ink + [False]):
        if marked and start is None:
            start = i
        elif not marked and start is not None:
            if i - start >= 4:  # thinner than any glyph: a rule or a corner
                bands.append((start, i))
            start = None
    measured = [text_contrast(shot, (x, y + a, w, b - a)) for a, b in bands]
    measured = [m for m in measured if m is not None] or [whole]
    return min(measured, key=lambda m: m[2])


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def text_contrast(shot, box):
    """The background (the most common colour in the box), the text colour (the pixel
    with the largest contrast against it) and their contrast ratio; None for an empty box.
    Colours are counted in small bins, so that a gradient behind the text, whose every
    pixel differs a little, still outnumbers the text's own solid colour."""
    area = pixels(shot, box)
    if not area:
        return None
    bins = {}
    for p in area:
        bins.setdefault((p[0] >> 4, p[1] >> 4, p[2] >> 4), []).append(p)
    common = max(bins.values(), key=len)
    counts = {}
    for p in common:
        counts[p] = counts.get(p, 0) + 1
    background = max(counts, key=counts.get)
    text = max(set(area), key=lambda p: contrast(p, background))
    return background, text, contrast(background, text)
