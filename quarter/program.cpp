// WQTR91: the quarter-end and year-end reports.
#include "quarter/quarter_reports.h"

int main(int argc, char** argv) {
  return pay91::run_program(pay91::ProgramNumber::quarter, pay91::kQuarterReportsCentre, argc, argv,
                            pay91::run_quarter_reports);
}
