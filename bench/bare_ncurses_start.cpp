// The floor of a start: a bare ncurses program that starts the terminal as
// the programs of the suite do (wide characters, raw keys, colours),
// draws one 80 x 25 screen, waits for one key and ends.
#include <clocale>

#include <curses.h>

int main() {
  std::setlocale(LC_ALL, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (!screen) return 1;
  set_term(screen);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  if (has_colors()) {
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
    attron(COLOR_PAIR(1));
  }
  curs_set(0);
  for (int row = 0; row < 25; ++row)
    mvaddstr(row, 0, "A SCREEN OF THE PAYROLL, EIGHTY COLUMNS WIDE, TWENTY-FIVE ROWS HIGH, IN COLOUR. ");
  refresh();
  getch();
  endwin();
  delscreen(screen);
  return 0;
}
