#!/usr/bin/python3
"""Files that are no calendar to import, chosen on the real app by pointer through its file
chooser, in one language: a calendar nested 60,000 components deep, a link to /dev/zero
and a link to a pipe nobody writes to, in the documents folder of a private home. Each
must end in its message in the import preview while the app keeps running, and the
window must answer: the preview's Cancel, pressed through the accessibility interface,
closes it within a second (the press runs on the window's thread, which a read there
would hold). A good contacts file then still imports. Each delay is printed.
Usage (inside desktop_session): hostile_import.py KESTOVA en|ar"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kestova_desktop as kd  # noqa: E402
from people_journey import Journey  # noqa: E402

# The longest the window may take to answer: longer, and a user sees it frozen.
BOUND = 1.0
DEPTH = 60000
CONTACTS = ("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:{0}\r\nBDAY:1990-05-04\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:{1}\r\nBDAY:1985-11-20\r\nEND:VCARD\r\n")
NAMES = {"en": ("Lina Haddad", "Karim"), "ar": ("لينا حداد", "كريم")}


def prepare(documents):
    os.makedirs(documents, exist_ok=True)
    with open(os.path.join(documents, "nested.ics"), "w") as out:
        out.write("BEGIN:VCALENDAR\n" + "BEGIN:X-A\n" * DEPTH + "END:X-A\n" * DEPTH
                  + "END:VCALENDAR\n")
    os.symlink("/dev/zero", os.path.join(documents, "zero.ics"))
    # The pipe itself is hidden, so that the chooser lists only the link.
    pipe = os.path.join(documents, ".pipe")
    os.mkfifo(pipe)
    os.symlink(pipe, os.path.join(documents, "pipe.ics"))


class HostileImport(Journey):
    def choose(self, name):
        """The page's Import, then `name` pressed in the chooser and Open."""
        texts = self.texts
        if not self.page_menu("importMenuItem"):
            return False
        if not self.check(kd.wait_for(kd.named(texts["importDialogTitle"], "dialog"), 5)
                          is not None, f"the open dialog came up for {name}"):
            return False
        kd.settle(0.5)
        entry = kd.wait_for(kd.named(name, "list item"), 5)
        if not self.check(entry is not None, f"the open dialog lists {name}"):
            return False
        self.click_node(entry)
        kd.settle(0.3)
        accept = kd.wait_for(lambda ns: next((n for n in ns if n.shown and n.role == "push button"
                                              and n.name == texts["openButton"]
                                              and "enabled" in n.states), None), 3)
        if not self.check(accept is not None, f"Open is enabled for {name}"):
            return False
        return self.click_node(accept)

    def answers(self, what):
        """The preview's Cancel pressed through the accessibility interface: the time
        until the preview has left the tree."""
        texts = self.texts
        cancel = kd.wait_for(kd.named(texts["cancelButtonLabel"], "push button"), 5)
        if not self.check(cancel is not None, f"{what}: the preview's Cancel is there"):
            return False
        start = time.monotonic()
        pressed = kd.press(cancel)
        closed = kd.wait_for(lambda ns: kd.named(texts["importAction"], "push button")(ns)
                             is None or None, 10) if pressed else None
        delay = time.monotonic() - start
        print(f"{what}: Cancel closed the preview {delay * 1000:.0f} ms after its press",
              flush=True)
        return self.check(pressed and closed is not None and delay <= BOUND,
                          f"{what}: the window answers, Cancel closes the preview within "
                          f"{BOUND:.0f} s", f"after {delay:.1f} s")

    def refused(self, name, message):
        if not self.choose(name):
            return False
        start = time.monotonic()
        shown = kd.wait_for(kd.named(message), 20)
        print(f"{name}: the preview said so {(time.monotonic() - start) * 1000:.0f} ms after "
              "Open", flush=True)
        if not self.check(shown is not None, f"{name}: the preview says {message!r}"):
            return False
        if not self.check(self.app.process.poll() is None, f"{name}: the app still runs"):
            return False
        return self.answers(name)

    def imports(self, name, names):
        """Chosen like the others, the file's people listed checked and imported."""
        texts = self.texts
        if not self.choose(name):
            return False
        boxes = kd.wait_for(lambda ns: [n for n in ns if n.shown and n.role == "check box"
                                        and any(n.name.startswith(p) for p in names)]
                            or None, 10)
        if not self.check(boxes is not None and len(boxes) == len(names)
                          and all("checked" in b.states for b in boxes),
                          f"{name}: the preview lists its people, checked",
                          repr([(b.name, sorted(b.states)) for b in boxes or []])):
            return False
        if not kd.click(self.app, self.report, texts["importAction"], "push button", "Import"):
            return False
        return self.check(all(self.wait_row(p) for p in names),
                          f"{name}: its people are in the list")

    def run(self):
        texts = self.texts
        documents = os.path.join(os.environ["HOME"], "Documents")
        prepare(documents)
        first, second = NAMES[self.language]
        with open(os.path.join(documents, "contacts.vcf"), "w", encoding="utf-8") as out:
            out.write(CONTACTS.format(first, second))
        env = "ar_SA.UTF-8" if self.language == "ar" else "en_US.UTF-8"
        self.app = kd.App(self.binary, language_env=env, settings=[]).start()
        try:
            if not self.open_people():
                return
            for name, key in (("nested.ics", "importFoundNoOne"), ("zero.ics", "importNotAFile"),
                              ("pipe.ics", "importNotAFile")):
                if not self.refused(name, texts[key]):
                    return
                kd.settle(0.5)
            # The app is no worse for them: a good file imports.
            if not self.imports("contacts.vcf", [first, second]):
                return
            self.report.check(self.app.close() == 0, "the window closed, status 0")
        finally:
            self.app.stop()


def main():
    journey = HostileImport(sys.argv[1], sys.argv[2])
    journey.run()
    return journey.report.finish()


if __name__ == "__main__":
    sys.exit(main())
