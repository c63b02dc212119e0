# Resident memory of the long runs: samples of a process's VmRSS from /proc,
# and a report per process that fails on clear growth. Sourced by the soak
# scripts (POSIX sh).

# rss_sample FILE LABEL PID: appends "LABEL KB" while the process runs.
rss_sample() {
  rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$3/status" 2>/dev/null)
  [ -n "$rss_kb" ] && echo "$2 $rss_kb" >> "$1"
  return 0
}

# rss_report FILE: a line per label with its samples, the first, last and
# largest RSS in MiB, and a verdict. A process has grown when the largest of
# its last third of samples is above the largest of its middle third by more
# than a quarter plus RSS_SLACK_MB (default 16): the first third is its
# warm-up (content loaded, caches and the sanitizer's quarantine filling).
# Fewer than six samples are shown but not judged. Exit status 1 when any
# process grew.
rss_report() {
  awk -v slack="${RSS_SLACK_MB:-16}" '
    {
      if (!($1 in count)) names[++labels] = $1
      count[$1]++
      kb[$1, count[$1]] = $2
    }
    END {
      grew = 0
      for (i = 1; i <= labels; i++) {
        l = names[i]
        c = count[l]
        most = 0
        for (k = 1; k <= c; k++) if (kb[l, k] > most) most = kb[l, k]
        verdict = "not judged (fewer than 6 samples)"
        if (c >= 6) {
          a = int(c / 3)
          b = int(2 * c / 3)
          middle = 0
          for (k = a + 1; k <= b; k++) if (kb[l, k] > middle) middle = kb[l, k]
          late = 0
          for (k = b + 1; k <= c; k++) if (kb[l, k] > late) late = kb[l, k]
          if (late > middle * 1.25 + slack * 1024) {
            verdict = sprintf("GREW (%.1f MiB after %.1f MiB)", late / 1024, middle / 1024)
            grew = 1
          } else {
            verdict = "flat"
          }
        }
        printf "  %-10s %5d samples  first %7.1f  last %7.1f  max %7.1f MiB  %s\n", l, c, kb[l, 1] / 1024,
               kb[l, c] / 1024, most / 1024, verdict
      }
      exit grew
    }' "$1"
}
