// The keyword table of the language and the recognition of a statement's
// keyword. The table itself is data (KeywordTable.def); this header gives
// it typed access and the lookup by a statement's first word.
#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>

// How the text after a keyword becomes the handler's arguments.
enum class ArgForm : uint8_t { Alone, Text, Rest, Arg1, Arg2, Arg3, Arg4, Arg5, For };

// Where a command belongs (and so which folder of the executor holds it).
enum class KeywordGroup : uint8_t {
    Flow, Variables, WindowObjects, SourceEditor, PrintInput, Events, Layout, Dll,
    TextFonts, Archives, Memory, System, StateAppearance, Grid, Scene3D, SoundMidi,
    Ports, Excel, Files, Drawing2D, Sprites, PictureAdjust,
};

struct KeywordInfo {
    int32_t code;
    const char* keyword;     // capitals, as the statement must spell it
    ArgForm form;
    KeywordGroup group;
    const char* note;        // "no effect", "block IF", "one-line IF" or ""
};

// Code of a word declared by COMMAND.
constexpr int32_t kCodeDeclaredCommand = 99999;
constexpr int32_t kCodeBlockIf = 2001;
constexpr int32_t kCodeOneLineIf = 2002;
constexpr int32_t kCodeComment = 3001;
constexpr int32_t kCodeData = 4008;

// All rows of the table, in the order of KeywordTable.def.
const KeywordInfo* KeywordRows();
int KeywordRowCount();

// Texts of the index file and of messages.
const char* ArgFormName(ArgForm form);      // "alone", "text", "rest", "1".."5", "FOR"
const char* KeywordGroupName(KeywordGroup group);
const char* KeywordGroupFolder(KeywordGroup group);   // e.g. "executor/flow/"
// Number of arguments that the forms Arg1..Arg5 take (0 for the others).
int ArgFormCount(ArgForm form);

// The outcome of recognising a statement's keyword.
struct KeywordMatch {
    const KeywordInfo* info = nullptr;  // nullptr: no keyword
    int32_t code = 0;                   // 2002 for a one-line IF
    // 1-based position of the "T" of the first " THEN " outside quotes (code 2002).
    int thenPos = 0;
    // REM or ' standing alone, DATA: the statement is left without dispatch.
    bool leaveAtOnce = false;
};

// Recognises the keyword of a statement already raised to capitals: a
// keyword standing alone matches the whole statement; a keyword taking text
// matches when it is followed by one blank and at least one more character.
// Only the blank (code 32) separates a keyword from its text. Case, tabs
// and trailing text follow from those two rules. The lookup is by the
// statement's first word in a hash table built once.
KeywordMatch RecogniseKeyword(QStringView upper);

// Position (1-based) of the "T" of the first " THEN " of the statement that
// lies outside string literals, or 0.
int FindThenOutsideQuotes(QStringView upper);

// The row of a code (the first row with it), or nullptr.
const KeywordInfo* KeywordByCode(int32_t code);
