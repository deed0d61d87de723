# Judges a LeakSanitizer report: exits 1 when a leak is not excused by the leak list, printing it.
#   awk -v root=<source dir> -v build=<build dir> -f leak_judge.awk <leak list> <report>
# The leak list names third-party libraries ("leak:<part of the library's file name>"). A leak is excused only when,
# read from the allocation outwards, its stack reaches a listed library before any frame of the project's own code
# (sources, build, the build's libraries), and the frame that called into that library is not the project's own
# either: the library allocated for itself or for another library (Qt, say). A leak the project's code allocated,
# or asked a listed library for directly, is never excused, and neither is one whose stack ends inside the
# library (its caller unknown).
# An indirect leak is memory reachable only from other leaked blocks: when every direct leak is excused, what hangs
# from them is excused with them (a connection the project made to a screen the platform plugin never frees, say);
# when one is not, the indirect leaks are judged as above and shown too.

FNR == NR {
    if ($0 ~ /^leak:/) {
        name = substr($0, 6)
        sub(/[ \t]+$/, "", name)
        if (name != "")
            listed[++nlisted] = name
    }
    next
}

function project(line) { return index(line, root "/") > 0 || (build != "" && index(line, build "/") > 0) }
function allocator(line) {
    return line ~ /libasan|asan_malloc|asan_new_delete|in (__interceptor_)?(malloc|calloc|realloc|strdup|strndup|posix_memalign|memalign|aligned_alloc)[ (]|in operator new/
}
function library(line,    i) {
    for (i = 1; i <= nlisted; ++i)
        if (index(line, listed[i]) > 0)
            return listed[i]
    return ""
}

function judge(    i, line, lib, inrun, seen, bad, why) {
    if (nframes == 0)
        return
    inrun = 0; seen = ""; bad = 0; why = ""
    for (i = 1; i <= nframes && !bad; ++i) {
        line = frames[i]
        if (allocator(line))
            continue
        lib = library(line)
        if (lib != "") {
            inrun = 1
            if (seen == "")
                seen = lib
            continue
        }
        if (project(line)) {
            if (seen == "") { bad = 1; why = "allocated by the project's code" }
            else if (inrun) { bad = 1; why = "the project's code called " seen " for it" }
        }
        inrun = 0
    }
    if (!bad && seen == "") { bad = 1; why = "no listed library on its stack" }
    if (!bad && inrun) { bad = 1; why = "its stack ends inside " seen ", the caller is unknown" }
    if (bad && header ~ /^Indirect/) {
        held[++nheld] = sprintf("leak_judge: not excused (%s, unless held by excused leaks only):\n%s\n", why, header)
        for (i = 1; i <= nframes; ++i)
            held[nheld] = held[nheld] frames[i] "\n"
    } else if (bad) {
        ++unexcused
        printf "leak_judge: not excused (%s):\n%s\n", why, header
        for (i = 1; i <= nframes; ++i)
            print frames[i]
        print ""
    } else {
        ++excused
        excusedBy[seen]++
    }
    nframes = 0
}

/^(Direct|Indirect) leak of/ { judge(); header = $0; nframes = 0; inblock = 1; next }
inblock && /^ *#[0-9]+ / { frames[++nframes] = $0; next }
inblock && /^[ \t]*$/ { judge(); inblock = 0; next }

END {
    judge()
    if (unexcused > 0) {
        for (i = 1; i <= nheld; ++i)
            print held[i]
        unexcused += nheld
    } else if (nheld > 0) {
        excused += nheld
        excusedBy["held by excused leaks"] += nheld
    }
    summary = ""
    for (lib in excusedBy)
        summary = summary " " lib "=" excusedBy[lib]
    printf "leak_judge: %d leak(s) excused (%s ), %d not\n", excused + 0, summary, unexcused + 0
    exit unexcused > 0 ? 1 : 0
}
