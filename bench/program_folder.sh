# Sourced by the bench scripts: a throw-away program folder for the real executable.
# make_program_folder EXE COUNT prints the path of a new folder holding a copy of EXE and a
# reminder list of COUNT weekly reminders a day or more ahead (so none falls due while measured),
# in the list's own encoding and line ends.
make_program_folder() {
  local exe folder
  exe=$(realpath "$1")
  folder=$(mktemp -d)
  python3 - "$folder" "$2" <<'PY'
import sys, time
folder, count = sys.argv[1], int(sys.argv[2])
now = time.time() / 86400 + 25569 + 1  # days since 30.12.1899, one day ahead (UTC is near enough)
lines = ['<Памятка имя="Памятка номер %d" время_установки="%s" дни_недели="пн, ср, пт" время_запуска="%s">'
         % (i, repr(round((i % 1440) / 1440, 10)), repr(round(now + i / 1440, 10))) for i in range(count)]
open(folder + '/Список памяток.txt', 'wb').write(''.join(l + '\r\n' for l in lines).encode('cp1251'))
PY
  cp "$exe" "$folder/vermelo"
  echo "$folder"
}
