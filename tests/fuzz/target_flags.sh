# The extra libFuzzer flags of one target, from the files beside its source: <stem>.dict
# as its dictionary, and the flags listed in <stem>.flags. Sourced by the fuzz scripts.
fuzz_target_flags() {
    local fuzz_dir=$1 stem=$2
    [ -f "$fuzz_dir/$stem.dict" ] && printf -- '-dict=%s\n' "$fuzz_dir/$stem.dict"
    [ -f "$fuzz_dir/$stem.flags" ] && grep -v '^#' "$fuzz_dir/$stem.flags"
    return 0
}
