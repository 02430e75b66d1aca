"""How much of a day the sweeps over whole days cover in this build.

Every count, or with TCCONV_SWEEP=short the first hour's share of the day
and the last one's, which hold midnight, the first ten-minute block and
the day's end. Unset, TCCONV_SWEEP takes the value of TCCONV_BUILD_SWEEP,
which the build sets to short where it is not optimised (the sanitizer
builds), so that the sweeps there check the same rules on less of the day
and the optimised build checks all of it.
"""

import os

FULL = (os.environ.get("TCCONV_SWEEP")
        or os.environ.get("TCCONV_BUILD_SWEEP", "full")) != "short"

# The hours of the day whose labels a sweep of label texts covers.
HOURS = range(24) if FULL else (0, 23)


def swept(day):
    """The counts of [0, day) that a sweep covers, in order."""
    if FULL:
        return range(day)
    hour = day // 24
    return [*range(hour), *range(day - hour, day)]
