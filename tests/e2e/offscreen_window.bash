# Sourced by the end-to-end checks that open the desktop player's window without a display: they
# need `game` and `work` set and `fail` defined. Stops when the player was built without a window,
# then chooses SDL's offscreen video driver with Mesa's software OpenGL and a silent sound driver.
if ! "$game" --has-window; then
  fail "$game was built without the desktop player: install libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libgl-dev libegl1 libegl-mesa0 libgl1-mesa-dri libstb-dev and configure again"
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Mesa's software rasteriser keeps one buffer until the process ends; the leak checker is told so.
printf 'leak:swrast_dri.so\nleak:libgallium\n' > "$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
