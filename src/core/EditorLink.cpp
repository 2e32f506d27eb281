/*
 * Keeps the one process-wide report link, null until one is installed.
 */
#include "core/EditorLink.h"

namespace {
TEditorLink* installed = nullptr;
}

void SetEditorLink(TEditorLink* link) { installed = link; }
TEditorLink* EditorLink() { return installed; }
