#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the small workbooks that the workbook reader and import tests read.

Each format comes from more than one writer, since writers differ in what they put in a file:
  openpyxl_samples.xlsx     openpyxl: shared strings, no stored formula results
  xlsxwriter_samples.xlsx   XlsxWriter: stored formula results, rich text
  xlsxwriter_inline.xlsx    XlsxWriter in constant-memory mode: inline strings
  xlwt_samples.xls          xlwt: BIFF8 with RK numbers, a shared-string table split over
                            CONTINUE records
  calc_samples.xls          LibreOffice Calc: stored formula results of every kind
  calc_samples.xlsx         LibreOffice Calc: stored formula results (="" as an empty <v/>), a
                            logical written as the formula TRUE(), number formats with escaped
                            characters, numbers cut to 15 significant digits
  gnumeric_samples.xls      Gnumeric (ssconvert): NUMBER records rather than RK, a text formula
                            result in an empty STRING record, widths of 11.57 characters
  gnumeric_samples.xlsx     Gnumeric (ssconvert): inline strings beside shared ones, a formula
                            whose text result is a shared string, numbers in 21 digits
  calc_samples.csv          LibreOffice Calc: the "Samples" sheet of calc_samples.xlsx as CSV, in
                            an English locale (comma, decimal point)
  calc_samples_semicolon.csv  the same in a German locale (semicolon, decimal comma)

openpyxl and XlsxWriter write numbers with 16 significant digits, so 123456789012345678 comes out
one unit in the last place off, in the workbooks converted from an openpyxl source too.

The Calc and Gnumeric workbooks are converted from one source that openpyxl writes (formulas
without results, so each program stores results it calculated itself). Each step runs only where
its program is installed (soffice; ssconvert from the Debian package gnumeric) and otherwise
leaves its files as they are.

Every workbook has the sheets "Notes", "Kinds" and "Samples", with "Samples" (the third) active.
Run from this folder: /usr/bin/python3 make_workbooks.py
"""
import datetime
import os
import shutil
import subprocess
import tempfile

SAMPLE_HEADER = ["Sample", "Show", "238U/204Pb", "232Th/238U", "206Pb/204Pb", "207Pb/204Pb",
                 "208Pb/204Pb", "207Pb/206Pb", "208Pb/206Pb"]
# Rows 2 to 5 are samples; row 6 is empty in the sample column, row 7 is not.
SAMPLE_ROWS = [
    ["QV-001", "Y", 9.5, 3.9, 18.123, 15.6, 38.2, 0.8608, 2.108],
    [1002, "yes", 10.25, None, 18.5, 15.61, 38.4, 0.84, 2.07],
    ["ABCDEFGHIJKLMNOPQRST", 12.5, 8.75, 4.1, "n.d.", 15.5, 38.0, 0.85, 2.09],
    ["QV-004", "n", 1e-7, 123456789012345678.0, 17.25, 15.55, 37.9, 0.9, 2.2],
    [None, None, 1.0],
    ["QV-007", "Y"],
]
NOTES = "Lead isotope samples, Quembry 2024"
LONG_TEXT = "Pb isotope note " * 600  # long enough to need CONTINUE records in XLS
DATE = datetime.datetime(2024, 3, 15, 13, 45, 30)


def openpyxl_book(path):
    import openpyxl
    from openpyxl.styles import numbers  # noqa: F401
    book = openpyxl.Workbook()
    notes = book.active
    notes.title = "Notes"
    notes["A1"] = NOTES
    kinds = book.create_sheet("Kinds")
    kinds["A1"] = 42.5
    kinds["B1"] = "hello"
    kinds["C1"] = True
    kinds["D1"] = "#N/A"
    kinds["D1"].data_type = "e"
    kinds["E1"] = "=A1*2"
    kinds["G1"] = DATE
    kinds["G1"].number_format = "yyyy-mm-dd hh:mm:ss"
    kinds["H1"] = 1234567.891
    kinds["H1"].number_format = "#,##0.00"
    kinds["I1"] = 0.125
    kinds["I1"].number_format = "0.0%"
    kinds["J3"] = 7
    kinds.column_dimensions["B"].width = 20
    kinds.row_dimensions[2].height = 30
    samples = book.create_sheet("Samples")
    fill_samples(lambda r, c, v: samples.cell(row=r + 1, column=c + 1, value=v))
    book.active = 2
    for sheet in book.worksheets:
        sheet.sheet_view.tabSelected = sheet.title == "Samples"
    book.save(path)


def fill_samples(write):
    for c, text in enumerate(SAMPLE_HEADER):
        write(0, c, text)
    for r, row in enumerate(SAMPLE_ROWS, start=1):
        for c, value in enumerate(row):
            if value is not None:
                write(r, c, value)


def xlsxwriter_book(path, constant_memory=False):
    import xlsxwriter
    book = xlsxwriter.Workbook(path, {"constant_memory": constant_memory})
    notes = book.add_worksheet("Notes")
    kinds = book.add_worksheet("Kinds")
    samples = book.add_worksheet("Samples")
    notes.write_string(0, 0, NOTES)
    bold = book.add_format({"bold": True})
    date_format = book.add_format({"num_format": "d mmm yyyy"})
    money = book.add_format({"num_format": "#,##0.00;[Red]-#,##0.00"})
    percent = book.add_format({"num_format": "0.0%"})
    kinds.set_column(1, 1, 20)
    kinds.write_number(0, 0, 42.5)
    if constant_memory:
        kinds.write_string(0, 1, "hello")
    else:
        kinds.write_rich_string(0, 1, "hel", bold, "lo")
    kinds.write_boolean(0, 2, True)
    kinds.write_formula(0, 3, "=1/0", None, "#DIV/0!")
    kinds.write_formula(0, 4, "=A1*2", None, 85)
    kinds.write_formula(0, 5, '="ab"&"cd"', None, "abcd")
    kinds.write_datetime(0, 6, DATE, date_format)
    kinds.write_number(0, 7, -1234567.891, money)
    kinds.write_number(0, 8, 0.125, percent)
    kinds.write_formula(0, 10, "=C1", None, True)
    kinds.set_row(1, 30)  # after row 1: constant-memory mode writes rows in order
    kinds.write_blank(1, 0, None, bold)  # and it keeps only rows that hold a cell
    kinds.write_number(2, 9, 7)
    fill_samples(lambda r, c, v: samples.write(r, c, v))
    samples.activate()
    book.close()


def xlwt_book(path):
    import xlwt
    book = xlwt.Workbook()
    notes = book.add_sheet("Notes")
    kinds = book.add_sheet("Kinds")
    samples = book.add_sheet("Samples")
    notes.write(0, 0, NOTES)
    notes.write(1, 0, LONG_TEXT)
    notes.write(2, 0, "caf\u00e9 \u03bc and \u03ba " + LONG_TEXT)  # 16-bit characters across CONTINUE
    kinds.write(0, 0, 42.5)
    kinds.write(0, 1, "hello")
    kinds.write(0, 2, True)
    kinds.row(0).set_cell_error(3, "#DIV/0!")
    kinds.write(0, 4, xlwt.Formula("A1*2"))
    kinds.write(0, 6, DATE, xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss"))
    kinds.write(0, 7, 1234567.891, xlwt.easyxf(num_format_str="#,##0.00"))
    kinds.write(0, 8, 0.125, xlwt.easyxf(num_format_str="0.0%"))
    for column in range(5):  # consecutive integers: a MULRK record
        kinds.write(3, column, column + 1)
    kinds.write(2, 9, 7)
    kinds.col(1).width = 20 * 256
    kinds.row(1).height_mismatch = True
    kinds.row(1).height = 30 * 20
    fill_samples(lambda r, c, v: samples.write(r, c, v))
    book.active_sheet = 2
    samples.set_selected(True)
    notes.set_selected(False)
    book.save(path)


def convert_source(path):
    """The workbook that Calc and Gnumeric convert: formulas of every result kind, no results."""
    import openpyxl
    book = openpyxl.Workbook()
    notes = book.active
    notes.title = "Notes"
    notes["A1"] = NOTES
    notes["A2"] = LONG_TEXT
    kinds = book.create_sheet("Kinds")
    kinds["A1"] = 42.5
    kinds["B1"] = "hello"
    kinds["C1"] = True
    kinds["D1"] = "=1/0"
    kinds["E1"] = "=A1*2"
    kinds["F1"] = '="ab"&"cd"'
    kinds["G1"] = DATE
    kinds["G1"].number_format = "yyyy-mm-dd hh:mm:ss"
    kinds["H1"] = 1234567.891
    kinds["H1"].number_format = "#,##0.00"
    kinds["I1"] = 0.125
    kinds["I1"].number_format = "0.0%"
    kinds["K1"] = "=C1"
    kinds["L1"] = '=""'
    kinds["J3"] = 7
    kinds.column_dimensions["B"].width = 20
    kinds.row_dimensions[2].height = 30
    samples = book.create_sheet("Samples")
    fill_samples(lambda r, c, v: samples.cell(row=r + 1, column=c + 1, value=v))
    book.active = 2
    for sheet in book.worksheets:
        sheet.sheet_view.tabSelected = sheet.title == "Samples"
    book.save(path)


def calc_books(source, here):
    soffice = shutil.which("soffice")
    if soffice is None:
        print("soffice not found: calc_samples.xls and calc_samples.xlsx left as they are")
        return
    with tempfile.TemporaryDirectory() as work:
        profile = "-env:UserInstallation=file://" + work + "/profile"
        for extension, export_filter in (("xls", "MS Excel 97"),
                                         ("xlsx", "Calc MS Excel 2007 XML")):
            output = os.path.join(work, extension)
            subprocess.run([soffice, "--headless", profile, "--convert-to",
                            extension + ":" + export_filter, "--outdir", output, source],
                           check=True, stdout=subprocess.DEVNULL)
            name = os.path.splitext(os.path.basename(source))[0] + "." + extension
            shutil.copy(os.path.join(output, name), os.path.join(here, "calc_samples." + extension))


def calc_texts(here):
    """The "Samples" sheet of calc_samples.xlsx as Calc writes CSV in two locales."""
    soffice = shutil.which("soffice")
    if soffice is None:
        print("soffice not found: calc_samples.csv and calc_samples_semicolon.csv left as they are")
        return
    book = os.path.join(here, "calc_samples.xlsx")
    # Field separator, text quote, UTF-8, ..., cell content as shown, sheet 3 ("Samples").
    for name, separator, locale in (("calc_samples.csv", 44, "en_US.UTF-8"),
                                    ("calc_samples_semicolon.csv", 59, "de_DE.UTF-8")):
        with tempfile.TemporaryDirectory() as work:
            profile = "-env:UserInstallation=file://" + work + "/profile"
            options = "%d,34,76,1,,0,false,true,true,false,false,3" % separator
            subprocess.run([soffice, "--headless", profile, "--convert-to",
                            "csv:Text - txt - csv (StarCalc):" + options, "--outdir", work, book],
                           check=True, stdout=subprocess.DEVNULL,
                           env=dict(os.environ, LC_ALL=locale, LANG=locale))
            shutil.copy(os.path.join(work, "calc_samples-Samples.csv"), os.path.join(here, name))


def gnumeric_books(source, here):
    ssconvert = shutil.which("ssconvert")
    if ssconvert is None:
        print("ssconvert not found: gnumeric_samples.xls and .xlsx left as they are")
        return
    for extension, exporter in (("xls", "Gnumeric_Excel:excel_biff8"),
                                ("xlsx", "Gnumeric_Excel:xlsx2")):
        # ssconvert complains about the empty workbookProtection element openpyxl writes; harmless.
        subprocess.run([ssconvert, "--export-type=" + exporter, source,
                        os.path.join(here, "gnumeric_samples." + extension)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def converted_books(here):
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "convert_source.xlsx")
        convert_source(source)
        calc_books(source, here)
        gnumeric_books(source, here)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    openpyxl_book(os.path.join(here, "openpyxl_samples.xlsx"))
    xlsxwriter_book(os.path.join(here, "xlsxwriter_samples.xlsx"))
    xlsxwriter_book(os.path.join(here, "xlsxwriter_inline.xlsx"), constant_memory=True)
    xlwt_book(os.path.join(here, "xlwt_samples.xls"))
    converted_books(here)
    calc_texts(here)
