# Sourced by the scripts that take a build: build_folder NAME prints the
# folder NAME names, build/NAME below the checkout ($root), or NAME itself
# when it holds a slash: a build folder may be anywhere.
build_folder() {
  if [[ "$1" == */* ]]; then echo "$1"; else echo "$root/build/$1"; fi
}
