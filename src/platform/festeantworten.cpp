/*
 * Writes each notice to standard error as caption, colon, text.
 */
#include "festeantworten.h"

#include <cstdio>

void FesteAntworten::message(const QString& text, const QString& caption) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
}
