/*
 * Drives the program by typing keys and waiting for a text of the screen that should follow.
 * step() does both; the other functions chain it and rely on being called at the right screen. A
 * fatal assertion returns only from the function it stands in, so a step with others after it is
 * wrapped in ASSERT_NO_FATAL_FAILURE, which keeps later keys from reaching the wrong screen.
 */
#include "tests/support/operator_steps.h"

#include <gtest/gtest.h>

#include <string>

namespace pay91::testing {

namespace {

constexpr std::string_view kSelect = "SELECT AN EMPLOYEE";
constexpr std::string_view kSaveOrModify = "Press any key to save/continue or F2 to modify...";
constexpr std::string_view kMasterMenu = "MASTER MENU";

// Types the keys and waits for the text.
void step(TmuxSession& t, std::string_view keys, std::string_view text) {
  t.type(keys);
  ASSERT_TRUE(t.wait_for(text)) << "typed " << keys << ", waited for " << text << ":\n" << t.screen();
}

}  // namespace

void start_payroll_entry(TmuxSession& t) { step(t, "{Ctrl-E}", kSelect); }

void preview_payroll_entry(TmuxSession& t, std::string_view employee, std::string_view keys) {
  ASSERT_NO_FATAL_FAILURE(step(t, std::string(employee) + "{Ret}", "ENTER PAYROLL DATA"));
  // Without keys only F7 is typed. The entry is not saved yet: the prompt still offers F2.
  step(t, std::string(keys) + "{F7}", kSaveOrModify);
}

void save_payroll_entry(TmuxSession& t) { step(t, " ", kSelect); }

void enter_payroll_entry(TmuxSession& t, std::string_view employee, std::string_view keys) {
  ASSERT_NO_FATAL_FAILURE(preview_payroll_entry(t, employee, keys));
  save_payroll_entry(t);
}

void leave_payroll_entry(TmuxSession& t) {
  ASSERT_NO_FATAL_FAILURE(step(t, "{F4}", "'AUTOMATIC-CHECK' employees"));
  step(t, "N", kMasterMenu);
}

void prepay(TmuxSession& t, std::string_view name, std::string_view keys) {
  // Two Downs reach item 3 only when the menu's cursor stands on item 1.
  ASSERT_NO_FATAL_FAILURE(step(t, "{Down}{Down}{Ret}", kSelect));
  ASSERT_NO_FATAL_FAILURE(step(t, std::string(name) + "{Ret}", "IS THIS THE CORRECT EMPLOYEE (Y/N)?"));
  ASSERT_NO_FATAL_FAILURE(step(t, "Y", "Check Number:"));
  ASSERT_NO_FATAL_FAILURE(step(t, std::string(keys) + "{F7}", kSaveOrModify));
  ASSERT_NO_FATAL_FAILURE(step(t, " ", "Press any key to align checks, then 'P' to print checks..."));
  ASSERT_NO_FATAL_FAILURE(step(t, "P", kSelect));
  step(t, "{F4}", kMasterMenu);
}

void start_payroll_run(TmuxSession& t, std::string_view dialog_keys) {
  ASSERT_NO_FATAL_FAILURE(step(t, "{Ctrl-R}", "PROCESS PAYROLL DATA"));
  // Empty dialog keys send F7 alone, which takes the dialog as it stands.
  step(t, std::string(dialog_keys) + "{F7}", "Press 'y' to continue or any other key to abort...");
}

void finish_payroll_run(TmuxSession& t) {
  ASSERT_NO_FATAL_FAILURE(step(t, "y", "press 'P' to print the checks..."));
  ASSERT_NO_FATAL_FAILURE(step(t, "P", "If the checks or stubs have printed properly, press 'y' to post the data."));
  // This last y is what posts the run; the checks have been printed by then.
  step(t, "y", kMasterMenu);
}

void run_the_payroll(TmuxSession& t, std::string_view dialog_keys) {
  ASSERT_NO_FATAL_FAILURE(start_payroll_run(t, dialog_keys));
  finish_payroll_run(t);
}

}  // namespace pay91::testing
