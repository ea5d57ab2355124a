# Finds the app's top-level window on the current X display. Sourced by the scripts that
# drive the real app.
#
# The tree is read whole before it is searched: a reader that stops at the first match
# (grep -q, head) leaves xwininfo writing into a closed pipe, and under pipefail the
# SIGPIPE it dies of would read as "no window".

# Prints the id of the window titled "Kestova" whose class starts with "kestova" (the
# test builds have classes of their own), or nothing.
kestova_window_id() {
  local tree
  tree=$(xwininfo -root -tree 2>/dev/null) || return 0
  awk '/"Kestova": \("kestova/ { print $1; exit }' <<<"$tree"
}

# Succeeds while such a window exists.
kestova_window_shown() {
  [ -n "$(kestova_window_id)" ]
}
