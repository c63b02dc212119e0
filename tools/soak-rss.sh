# Resident memory of the long runs: samples of a process's VmRSS from /proc,
# and a report per process that fails on clear growth. Sourced by the soak
# scripts (POSIX sh).

# The sanitizer's quarantine holds freed memory back (256 MiB by default),
# which reads as steady growth for the whole length of a soak. Four MiB of
# it still catch a use of memory freed a minute or two before, and leave
# resident memory following the live heap. Options already set come after,
# so they win.
ASAN_OPTIONS="quarantine_size_mb=4${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export ASAN_OPTIONS

# rss_sample FILE LABEL PID: appends "LABEL KB" while the process runs.
rss_sample() {
  rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$3/status" 2>/dev/null)
  [ -n "$rss_kb" ] && echo "$2 $rss_kb" >> "$1"
  return 0
}

# rss_report FILE: a line per label with its samples, the first, last and
# largest RSS in MiB, and its growth: the least-squares line through its
# samples after the first third (the warm-up: content loaded, caches and the
# sanitizer's quarantine filling), taken over that span. A process has grown
# when that is more than RSS_SLACK_MB (default 8) and more than a tenth of
# its mean there. Fewer than six samples are shown but not judged. Exit
# status 1 when any process grew.
rss_report() {
  awk -v slack="${RSS_SLACK_MB:-8}" '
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
          n = 0; sx = 0; sy = 0; sxx = 0; sxy = 0
          for (k = int(c / 3) + 1; k <= c; k++) {
            n++; sx += k; sy += kb[l, k]; sxx += k * k; sxy += k * kb[l, k]
          }
          slope = (n * sxy - sx * sy) / (n * sxx - sx * sx)
          growth = slope * (n - 1)
          verdict = sprintf("growth %+.1f MiB", growth / 1024)
          if (growth > slack * 1024 && growth > 0.1 * sy / n) {
            verdict = verdict " GREW"
            grew = 1
          } else {
            verdict = verdict " flat"
          }
        }
        printf "  %-10s %5d samples  first %7.1f  last %7.1f  max %7.1f MiB  %s\n", l, c, kb[l, 1] / 1024,
               kb[l, c] / 1024, most / 1024, verdict
      }
      exit grew
    }' "$1"
}
