#pragma once

#include <QString>

// Edit masks are written in the notation of the classic masked edit field, where "0" is a required
// digit and "9" an optional one ("99999999": up to eight digits); QLineEdit's input masks read
// those two the other way round and name the other classes differently. This turns one into the
// other:
//   L l  letter, required / optional          -> A a
//   A a  letter or digit, required / optional -> N n
//   C c  any character, required / optional  -> X x
//   0 9  digit, required / optional           -> 9 0
//   #    digit or sign, optional              -> #
//   > < <>  upper case / lower case / as typed -> > < !
//   :    the time separator of the regional settings; "/" the date separator, which is "." in
//        all of this program's dates; "_" a space; "\x" the character x itself
//   !    (leading blanks trimmed) has no counterpart and is dropped; the input mask's text()
//        leaves unfilled positions out anyway
// Any other character is a literal. The fields after the mask, ";save literals;blank character",
// give the blank character ("_" when missing); literals always stay in the text.
// An empty mask gives an empty input mask: no mask at all.
QString InputMaskOf(const QString& editMask);
