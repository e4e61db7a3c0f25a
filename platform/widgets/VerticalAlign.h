#pragma once

class QLabel;

// Vertical alignment of a label's text by padding it with line breaks, for a label showing numberOfLines
// lines (0: as many as needed, where nothing changes).
class VerticalAlign
{
public:
    // Appends "\n " once per free line below the text.
    static void alignTop(QLabel *label, int numberOfLines);
    // Puts " \n" in front once per free line above the text.
    static void alignBottom(QLabel *label, int numberOfLines);
    // The number of free lines; below 1 nothing is padded.
    static int padFor(const QLabel *label, int numberOfLines);
};
