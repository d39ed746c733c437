#pragma once
// Reads back PDF files the program wrote, through poppler's command-line tools: the
// text of a page or of all pages, the page count, and a picture of the first page.

#include <QString>

namespace kestova::test {

enum class PdfTextMode { Reading, Layout }; // Layout keeps a table's rows on their lines

// The text of page `page` (from 1), or of every page when it is 0; empty on failure.
QString PdfText(const QString& pdf, int page = 0, PdfTextMode mode = PdfTextMode::Reading);
// -1 when the file cannot be read.
int PdfPageCount(const QString& pdf);
// A PNG of the first page at `dpi`; false when pdftoppm fails.
bool WriteFirstPagePng(const QString& pdf, const QString& png, int dpi = 60);

} // namespace kestova::test
