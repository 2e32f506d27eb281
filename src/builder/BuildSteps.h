// The steps of a build, in their order. Each shows its own messages and
// returns success.
#pragma once
#include <QByteArray>
#include <QStringList>

struct BuildState;

// Reads SourcePath as UTF-8 into SourceLines and expands its #INCLUDE lines.
bool LoadSource(BuildState& build);
// Deletes an old target, then copies the builder's "TOLVANE" resource into
// the temporary file of the target.
bool WriteInterpreterCopy(BuildState& build);
// Adds the .BMP, .JPG and .TXT files of the current folder as resources.
bool EmbedMediaFiles(BuildState& build);
// Adds SourceLines as the "SOURCE_6BQ7A_TXT" resource and puts the finished
// target in place.
bool EmbedSource(BuildState& build);

// The bytes of the embedded source: each line followed by CR LF, in the
// ANSI code page, or as UTF-8 with its byte-order mark when the code page
// lacks one of its characters.
QByteArray EmbeddedSourceBytes(const QStringList& lines);
