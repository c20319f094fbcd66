// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless_option_table.h"

#include <array>
#include <string>

#include "headless_runner.h"

namespace vandrel {
namespace {

// One row per option: its name, a placeholder for its value and its help text. RunHeadless
// normalises the command line against these rows before any option is parsed, and HeadlessHelp
// prints them. The placeholder is empty for an option without a value, such as --fit, for which
// ParseHeadlessOptions reads none. A row alone does not make an option work: a name that reaches
// ParseHeadlessOptions and matches none of its comparisons ends in "Unknown option". The size must
// follow the rows: 33 for these 32 would add an empty last entry, and 31 would not compile.
constexpr std::array<OptionSpec, 32> kOptions = {{
    {"--params", "FILE.PRM", "open a parameter file as the Open command does"},
    {"--samples", "STORE.XML", "load the sample table from a store"},
    {"--session", "FILE",
     "open a session: page, samples and, without --seed or --draws, the seed "
     "of its run"},
    {"--set", "NAME=TEXT", "type a text into a field of the Definition page"},
    {"--check", "NAME", "click a radio button or tick a check box"},
    {"--list-controls", "",
     "print the name and caption of every field and button for --set and "
     "--check, and exit"},
    {"--seed", "N", "seed the random generator"},
    {"--draws", "FILE", "replay recorded uniform draws, one per line"},
    {"--json", "OUT|-", "write the whole run as JSON to a file or standard output"},
    {"--save-params", "OUT.PRM", "save the parameters after the run"},
    {"--yk3", "OUT.YK3", "export the run as a .YK3 file"},
    {"--save-samples", "OUT.XML", "save the sample table"},
    {"--samples-csv", "OUT.csv",
     "write the sample table with each sample's model age, mu and "
     "kappa as CSV"},
    {"--save-session", "OUT", "save the page, the samples and the run's seed as a session"},
    {"--csv", "OUT.csv", "write the run's model points as CSV, one row per point"},
    {"--reference", "ID",
     "compute the samples' model age, mu and kappa against this growth model (see "
     "--list-references; user:T0,x0,y0,z0,mu,omega[,238U/235U] for one of your own) instead of "
     "the page's reference model"},
    {"--curves", "ID,...",
     "add these growth curves to the JSON (\"curves\"), each as points every 10 Ma from its "
     "start to today"},
    {"--list-references", "", "print the growth models --reference and --curves know, and exit"},
    {"--fit", "",
     "fit the model to the samples whose Show is Y (the page gives T1, the start and "
     "the starting values); the JSON's \"fit\""},
    {"--fit-free", "NAME,...",
     "the parameters to fit, of T2, tau, m1, s1, p, sp, K1, sK1, q, sq "
     "(default: all the samples can carry); the rest stay fixed"},
    {"--fit-bootstrap", "N", "add N parametric bootstrap refits (percentile intervals)"},
    {"--preview", "BOOK", "describe a sheet of a spreadsheet or delimited text file (with --json)"},
    {"--import", "BOOK",
     "import samples from a spreadsheet or delimited text file (with "
     "--save-samples)"},
    {"--sheet", "N", "the sheet, counted from 1"},
    {"--from-row", "TEXT", "the import dialog's first row"},
    {"--to-row", "TEXT", "the import dialog's last row"},
    {"--find-last-row", "", "let the import find the last row"},
    {"--column", "NAME=TEXT", "the import dialog's column entry NAME (also of an error column)"},
    {"--error-sigmas", "N", "the sheet's errors are N sigma, 1 (the default) or 2"},
    {"--errors-in-percent", "", "the sheet's errors are per cent of their ratios"},
    {"--help", "", "print this help and exit (also -h)"},
    {"--version", "", "print the version and exit (also -V)"},
}};

}  // namespace

// The span only views the table, which has static storage, so a caller may keep it for the whole
// run.
std::span<const OptionSpec> HeadlessOptionTable() {
    return kOptions;
}

// Returns a view, so the text has to outlive the call: the static string is built on the first
// call and reused by later ones. A plain local string would leave the view dangling.
std::string_view HeadlessHelp() {
    // RunHeadless prints this right after the usage lines, so the leading newline leaves a blank
    // line between the two. The exit statuses are written out by hand here and must stay in step
    // with the kExit constants.
    static const std::string help =
        "\nRuns the Calculate command of Vandrel without a window.\n\n" + OptionHelp(kOptions) +
        "\nAn option's value may follow it (--seed 7) or be joined to it with =\n"
        "(--seed=7); -- ends the options.\n"
        "\n"
        "Exit status: 0 on success, 1 when the command failed, 2 when the command line\n"
        "is wrong.\n"
        "See vandrel-run(1).\n";
    return help;
}

}  // namespace vandrel
