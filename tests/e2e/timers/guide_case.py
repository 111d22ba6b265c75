"""The Guide window as a user drives it, over guides written around today as grabbers write them (times in
another zone's offset, entities, UTF-8 titles the code page has and lacks, a last programme without a stop):
files chosen with the Open dialog, one that is no XMLTV and a cut one refused with what was read of it
shown, a packed one read whole; the list's channels matched by name and, for one, by the guide channel the
user picks (kept in the Guide section at once); the description below; Record making the timer with the
title in its file's name and the row marked, a second Record refused naming the timer; the guide read again
once its file changed; the programme's title in the information line and the channel switch's text; and
GuideFile kept at the exit."""
import datetime
import sys
import time
import unittest
from pathlib import Path

from zelo_e2e import Session, wait_until

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "program"))

from program_e2e import TEXT_TRACE, osd_texts  # noqa: E402
from timers_e2e import (DAY, DESCRIPTION, GUIDE, GUIDE_CHANNEL, GUIDE_COMMAND, GUIDE_LIST, GUIDE_SOURCE,  # noqa: E402
                        GUIDE_STATUS, MAIN, OK, OPEN, PAL_TUNER, RECORD, answer_box, card_config, channel_section,
                        day_of_programmes, open_dialog, packed, run_folder, stored_timers, timer_line, wine_path, xmltv)

NAME = "guide"
OPEN_DIALOG = {"cls": "#32770", "title": "Open a guide (XMLTV)"}
OPEN_DIALOG_NAME = 0x47C  # the file name box
HALF_HOUR = datetime.timedelta(minutes=30)
HOUR = datetime.timedelta(hours=1)
WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
RELOAD_SECONDS = 15  # the watch's two looks at the changed file, and the reading


def zwei(midnight):
    """Station 2's programmes under a guide channel of another name: one runs at every moment of today."""
    parts = [(-6, 6, "Zwei Nacht"), (6, 12, "Zwei Morgen"), (12, 18, "日本 News"), (18, None, "Zwei Abend"),
             (30, None, "Zwei Morgen 2")]
    return [("zwei.example.org", midnight + h * HOUR, midnight + e * HOUR if e is not None else None, [("de", t)], [])
            for h, e, t in parts]


def zwei_now(midnight, now):
    hours = (now - midnight) / HOUR
    return "Zwei Nacht" if hours < 6 else "Zwei Morgen" if hours < 12 else "?? News" if hours < 18 else "Zwei Abend"


def guide_file(midnight, title):
    channels = [("s1.example.org", ["STATION  1"]), ("zwei.example.org", ["Zwei"]), ("other.example.org", ["Other"])]
    return packed(xmltv(channels, day_of_programmes("s1.example.org", midnight, 96, 30, title) + zwei(midnight)))


def day_text(day):
    return f"{WEEKDAYS[day.weekday()]} {day}"


class GuideWindow(unittest.TestCase):
    def choose_file(self, zelo, guide, name):
        guide.click(OPEN)
        dialog = zelo.probe.wait(visible=True, **OPEN_DIALOG)
        zelo.probe.set_text(wine_path(zelo.folder / name), hwnd=dialog["hwnd"], id=OPEN_DIALOG_NAME)
        zelo.probe.command(OK, hwnd=dialog["hwnd"])
        zelo.probe.wait_gone(hwnd=dialog["hwnd"])

    def wait_status(self, guide, test, what):
        return wait_until(lambda: test(guide.text(GUIDE_STATUS)), timeout=20, what=f"{what}, not {guide.text(GUIDE_STATUS)!r}")

    def test_files_matching_record_reload_and_titles(self):
        now = datetime.datetime.now()
        today = now.date()
        tomorrow = today + datetime.timedelta(days=1)
        midnight = datetime.datetime.combine(today, datetime.time())
        folder = run_folder(NAME)
        whole = guide_file(midnight, "Café & Co")
        files = {"guide.xml.gz": whole, "notes.txt": b"This is plain text, not XML at all.\n",
                 "cut.xml": xmltv([("s1.example.org", ["Station 1"])],
                                  day_of_programmes("s1.example.org", midnight, 10, 30, "Cut"))[:-200]}
        ini = {"Main": {"SettingsVisible": "0", "OnTop": "0"}, "TV": {"TunerType": PAL_TUNER, "CurrentChannel": "1"},
               "Channels": channel_section(3), "Capture": {"CaptureFile": wine_path(folder / "Capture.avi")}}
        with Session(NAME, ini=ini, card_config=card_config(3), files=files, env=TEXT_TRACE) as zelo:
            zelo.start()
            guide = open_dialog(zelo, GUIDE_COMMAND, GUIDE)
            self.assertTrue(guide.text(GUIDE_STATUS).startswith("No guide"), guide.text(GUIDE_STATUS))
            self.assertEqual(guide.rows(GUIDE_LIST), [])

            self.choose_file(zelo, guide, "notes.txt")
            self.wait_status(guide, lambda s: s == "notes.txt is not an XMLTV file.", "the refusal of a text file")
            self.assertEqual(guide.rows(GUIDE_LIST), [])
            self.choose_file(zelo, guide, "cut.xml")
            self.wait_status(guide, lambda s: s.startswith("cut.xml is cut off: the "), "the cut file's message")
            rows = guide.rows(GUIDE_LIST)
            self.assertTrue(0 < len(rows) < 10, rows)
            self.assertEqual(rows[0][:4], ["1 - Station 1", "00:00", "00:30", "Cut 1"])

            self.choose_file(zelo, guide, "guide.xml.gz")
            self.wait_status(guide, lambda s: s == "guide.xml.gz: 101 programmes of 3 channels.", "the guide read")
            days = guide.control(DAY)
            self.assertEqual(days["items"][days["selection"]], day_text(today))
            rows = guide.rows(GUIDE_LIST)
            self.assertEqual(len(rows), 48)  # Station 1's day; Zwei is no name of the list
            self.assertEqual(rows[0], ["1 - Station 1", "00:00", "00:30", "Café & Co 1", ""])

            # Station 2 shows the guide channel picked for it, kept at once.
            channels = guide.control(GUIDE_CHANNEL)["items"]
            guide.select(GUIDE_CHANNEL, channels.index("2 - Station 2"))
            sources = guide.control(GUIDE_SOURCE)["items"]
            self.assertEqual(sources[0], "(matched by its name)")
            guide.select(GUIDE_SOURCE, sources.index("Zwei (zwei.example.org)"))
            wait_until(lambda: len(guide.rows(GUIDE_LIST)) == 52, what="Station 2's rows")
            self.assertEqual(zelo.settings()["Guide"], {"Station 2": "zwei.example.org"})
            # The night began the evening before; the evening's stop is the next programme's start.
            self.assertEqual(guide.rows(GUIDE_LIST)[48:], [
                ["2 - Station 2", "18:00", "06:00", "Zwei Nacht", ""], ["2 - Station 2", "06:00", "12:00", "Zwei Morgen", ""],
                ["2 - Station 2", "12:00", "18:00", "?? News", ""], ["2 - Station 2", "18:00", "06:00", "Zwei Abend", ""]])

            # Tomorrow at 10:00, recorded into a file with its title, and marked.
            days = guide.control(DAY)  # now from the evening before, when Station 2's night began
            self.assertEqual(days["items"], [day_text(today - datetime.timedelta(days=1)), day_text(today),
                                             day_text(tomorrow)])
            guide.select(DAY, days["items"].index(day_text(tomorrow)))
            wait_until(lambda: guide.rows(GUIDE_LIST)[:1] == [["1 - Station 1", "00:00", "00:30", "Café & Co 49", ""]],
                       what="tomorrow's rows")
            guide.choose_row(GUIDE_LIST, 20)
            wait_until(lambda: guide.text(DESCRIPTION) == "Café & Co 69, the programme.", what="the description")
            guide.click(RECORD)
            start = datetime.datetime.combine(tomorrow, datetime.time(10))
            timer = timer_line(start, start + HALF_HOUR, 1, "Station 1",
                               file=wine_path(folder / f"Station 1 {start:%Y-%m-%d %H%M} Café & Co 69.avi"))
            wait_until(lambda: stored_timers(zelo) == [timer], what=f"the guide's timer {timer}")
            wait_until(lambda: guide.rows(GUIDE_LIST)[20][4] == "Waiting", what="the row marked")
            guide.click(RECORD)
            self.assertEqual(answer_box(zelo), f"The timer overlaps the timer of 1 - Station 1 on {tomorrow} "
                                               "from 10:00 to 10:30.")
            self.assertEqual(stored_timers(zelo), [timer])

            # A new file in place of the old one is read again, and shown.
            (folder / "guide.xml.gz").write_bytes(guide_file(midnight, "Neu"))
            wait_until(lambda: guide.rows(GUIDE_LIST)[:1] == [["1 - Station 1", "00:00", "00:30", "Neu 49", ""]],
                       timeout=RELOAD_SECONDS, what="the guide read again")
            guide.click(2)
            zelo.probe.wait_gone(hwnd=guide.hwnd)

            # The title of now, in the information line and in the channel switch's text.
            main = zelo.probe.wait(**MAIN)
            moment = datetime.datetime.now()
            on_one = f"Neu {int((moment - midnight) / HALF_HOUR) + 1}"
            zelo.probe.key("DECIMAL", hwnd=main["hwnd"])
            zelo.probe.key("UP", hwnd=main["hwnd"])
            wait_until(lambda: len(osd_texts(zelo)) >= 2, what="the two texts over the picture")
            self.assertTrue(osd_texts(zelo)[-2].startswith(f"1 - Station 1: {on_one}   (Vol:"), osd_texts(zelo))
            self.assertEqual(osd_texts(zelo)[-1], f"2 - Station 2: {zwei_now(midnight, moment)}")

            zelo.probe.close(**MAIN)
            zelo.wait_exit()
            self.assertEqual(zelo.settings()["Main"]["GuideFile"], wine_path(folder / "guide.xml.gz"))


if __name__ == "__main__":
    unittest.main()
