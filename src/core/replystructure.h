#pragma once

#include <QByteArray>

// Whether a payload the device sends is whole as the controller reads it,
// judged before anything of it reaches the state model. Over UDP nothing in
// a datagram says where in its frame it belongs, and two full datagrams of
// a long frame that change places keep its 8-bit sum: the structure of what
// the frame carries is what tells.
//
// - A dump (F2 00), an equalizer block (F2 04) and pushed sections (F2 FB):
//   cut into sections as the parser cuts them, each section must be whole
//   by the layout the parser reads it with: the reading Open makes of a
//   project body (AllData::checkBodyStructure), from the first section
//   start on (the parser ignores the bytes before it). Which sections there
//   are is the device's affair: a section missing refuses nothing, nor does
//   a value beyond what a control offers or a coefficient that is no
//   number.
// - Any other payload is whole. A coefficient table (F2 D4) fills two full
//   datagrams at most, the first of them holding the frame's head: a swap
//   moves the head, and the frame cutter finds no frame there.
namespace ReplyStructure {

bool whole(const QByteArray &payload);

} // namespace ReplyStructure
