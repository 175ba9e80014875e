# Sourced by the checks that prove themselves on a probe tree (their --probe): probe_finds runs
# the caller's own `check` function on the tree and answers whether it failed naming exactly the
# expected places.
#   probe_finds NAME TREE "dir/file:line ..."   (the places sorted, one space apart)
# Prints one line (and the check's output) and answers 1 when the check passed or named others.
probe_finds() {
  local name="$1" tree="$2" expected="$3" out found
  if out="$(check "$tree")"; then
    echo "$name: the probe tree passed, but it holds faults at $expected"
    return 1
  fi
  found="$(grep -oE '[a-z]+/[A-Za-z0-9/]+\.(cpp|h):[0-9]+' <<<"$out" | sort | tr '\n' ' ' | sed 's/ $//')"
  if [ "$found" != "$expected" ]; then
    echo "$name: the probe tree found [$found], expected [$expected]:"
    echo "$out"
    return 1
  fi
}
