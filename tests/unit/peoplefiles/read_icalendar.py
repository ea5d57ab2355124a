#!/usr/bin/env python3
"""Reads a calendar file with Python's icalendar package, a reader independent of
libical, and prints each event as one tab-separated line: UID, SUMMARY, DTSTART (ISO),
whether DTSTART is a date, and the RRULE as icalendar writes it back."""
import datetime
import sys

import icalendar

with open(sys.argv[1], "rb") as f:
    calendar = icalendar.Calendar.from_ical(f.read())
print("PRODID", calendar["PRODID"], sep="\t")
for event in calendar.walk("VEVENT"):
    start = event.decoded("DTSTART")
    is_date = isinstance(start, datetime.date) and not isinstance(start, datetime.datetime)
    print(
        str(event["UID"]),
        str(event["SUMMARY"]),
        start.isoformat(),
        "date" if is_date else "date-time",
        event["RRULE"].to_ical().decode(),
        sep="\t",
    )
