/*
 * Shows the nets of the last payroll run page by page and then hands over to the main program. The
 * file is read once; its dates are worked out before the first page and repeated in the heading of
 * each one. Nets are printed one after another without positioning, so the columns rest on the
 * fixed width of last_net_text.
 */
#include "review/last_nets_screen.h"

#include "common/picture.h"
#include "review/review_screen.h"

namespace pay91 {

namespace {

constexpr std::string_view kNoRunDate = "01-01-1991";

void draw_nets_screen(Program& program, const std::array<std::string, 3>& dates) {
  review_title(program, "DISPLAY LAST NET AMOUNTS", 26);
  Screen& s = program.screen;
  s.locate(1, 58);
  s.print("  RUN DATE: " + dates[0]);
  s.locate(2, 58);
  s.print("CHECK DATE: " + dates[1]);
  s.locate(3, 58);
  s.print("PER ENDING: " + dates[2]);
  s.newline();
  s.newline();
  s.print_line(" EMP#      AMT   EMP#      AMT   EMP#      AMT   EMP#      AMT   EMP#      AMT");
  std::string rule = " ";
  for (int i = 0; i < 77; ++i) rule += "─";
  s.print_line(rule);
  s.print(" ");
}

void show_net(Program& program, const LastNet& net) {
  const ColourPair& n = program.colours.normal;
  // Adding 16 to a foreground colour makes it blink.
  program.screen.colour(net.is_prepaid() ? n.fg + 16 : n.fg, n.bg);
  program.screen.print(last_net_text(net));
  program.normal();
}

}  // namespace

std::array<std::string, 3> last_net_dates(const LastNets& nets) {
  if (nets.nets.empty()) return {std::string(kNoRunDate), std::string(kNoRunDate), std::string(kNoRunDate)};
  return {nets.run_date, nets.check_date, nets.period_end_date};
}

std::string last_net_text(const LastNet& net) {
  return net.employee_number + format_picture(" #####.##   ", {net.net});
}

void display_last_nets(Program& program) {
  LastNets nets = program.books().files().last_nets();
  std::array<std::string, 3> dates = last_net_dates(nets);
  draw_nets_screen(program, dates);
  for (std::size_t i = 0; i < nets.nets.size(); ++i) {
    show_net(program, nets.nets[i]);
    // The second test avoids an empty page: 85 nets fill one screen and go straight to the closing
    // message, 86 bring up a second.
    if ((i + 1) % kNetsPerScreen == 0 && i + 1 < nets.nets.size()) {
      wait_at_block(program, 25, "Press any key to view next page...");
      draw_nets_screen(program, dates);
    }
  }
  wait_at_block(program, 25, "Press any key to return to the main menu...");
  hand_over(main_program_file(program.shared));
}

}  // namespace pay91
