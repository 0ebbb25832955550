#pragma once

#include <string>

// Text from files (font names, character sets, file names) made safe to stand in generated C,
// so that whatever it holds the C compiles to the same array.
namespace CText {

// Text for a "//" comment: control characters (which could end the comment and let the rest
// be compiled) become \xNN; printable text stays as it is. With atLineEnd, a final backslash
// is escaped too, since it would join the next line to the comment.
std::string CommentText(const std::string& text, bool atLineEnd);

// The character set as shown between double quotes in a comment: backslash and double quote
// escaped, each CR LF continuing the quoted text on a new comment line, other control
// characters as \xNN.
std::string QuotedCharacterSet(const std::string& chars);

// name as a C identifier: every character that cannot stand in one becomes "_", a leading
// digit gets "_" before it, a C keyword or a macro the compilers predefine (linux, unix, i386...)
// gets
// "_" after it. Valid names are kept exactly.
std::string Identifier(const std::string& name);

// The include guard macro for a guard title: "__" + title + "_h__", invalid characters as "_".
std::string GuardMacro(const std::string& title);

}  // namespace CText
