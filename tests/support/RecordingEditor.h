// An editor link for unit tests: records every report it is sent.
#pragma once
#include "core/EditorLink.h"
#include <QStringList>

class RecordingEditor : public TEditorLink {
public:
    QStringList reports;
    void Send(const QString& report) override { reports << report; }
};
