// SETUP: the company setup program.
#include "common/program.h"
#include "setup/setup.h"

// Hands run_setup to the common program frame, with SETUP's number, centre column and editor keys.
int main(int argc, char** argv) {
  return pay91::run_program(pay91::ProgramNumber::setup, pay91::kSetupCentre, argc, argv, pay91::run_setup,
                            pay91::kSetupEditorKeys);
}
