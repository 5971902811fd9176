// WTIME: the time sheet, started from the command line.
#include "common/program.h"
#include "timesheet/time_sheet.h"

int main(int argc, char** argv) {
  return pay91::run_program(pay91::ProgramNumber::time_sheet, 41, argc, argv, pay91::run_time_sheet);
}
