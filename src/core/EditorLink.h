// The seam through which the interpreter's reports reach the editor. The
// main window installs the implementation that speaks the window bus; tests
// install one that records.
#pragma once
#include <QString>

class TEditorLink {
public:
    virtual ~TEditorLink() = default;
    // Sends one report text ("12/(29) ...", "-1/(13) ...", "-2/Close" ...).
    // A report that finds no editor is dropped silently.
    virtual void Send(const QString& report) = 0;
};

// Installs the link (not owned); nullptr drops every report.
void SetEditorLink(TEditorLink* link);
TEditorLink* EditorLink();
