#!/bin/sh
# Writes the LV2 manifest of a sanitizer-instrumented plug-in: the helper that loads it is not
# instrumented, so the sanitizer runtime has to be preloaded.
asan=$(gcc -print-file-name=libasan.so)
ubsan=$(gcc -print-file-name=libubsan.so)
LD_PRELOAD="$asan:$ubsan" ASAN_OPTIONS=detect_leaks=0 exec /usr/lib/x86_64-linux-gnu/juce/juce_lv2_helper "$@"
