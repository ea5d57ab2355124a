#!/usr/bin/env python3
"""The age in whole units, computed with Python's datetime and zoneinfo, for comparison.

Each line of standard input is "ZONE BIRTH MOMENT", both instants in microseconds since
the epoch; each line of output is "MONTHS WEEKS DAYS HOURS" for that line.
"""
import calendar
import sys
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

EPOCH = datetime(1970, 1, 1, tzinfo=timezone.utc)


def local(zone, micros):
    return (EPOCH + timedelta(microseconds=micros)).astimezone(zone)


def totals(zone_name, birth_us, moment_us):
    if moment_us < birth_us:
        return 0, 0, 0, 0
    zone = ZoneInfo(zone_name)
    birth, moment = local(zone, birth_us), local(zone, moment_us)
    reached = moment.time() >= birth.time()
    days = (moment.date() - birth.date()).days - (0 if reached else 1)
    months = (moment.year - birth.year) * 12 + moment.month - birth.month
    year, month = divmod(birth.month - 1 + months, 12)
    year += birth.year
    month += 1
    day = min(birth.day, calendar.monthrange(year, month)[1])
    same_day = (year, month, day) == (moment.year, moment.month, moment.day)
    if (year, month, day) > (moment.year, moment.month, moment.day) or (same_day and not reached):
        months -= 1
    hours = (moment_us - birth_us) // 3_600_000_000
    return max(months, 0), days // 7, days, hours


for line in sys.stdin:
    zone_name, birth_us, moment_us = line.split()
    print(*totals(zone_name, int(birth_us), int(moment_us)))
