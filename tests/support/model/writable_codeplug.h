#pragma once
struct Codeplug;

// Gives a codeplug a radio ID, a contact and a zone: the least a write to the radio needs.
void MakeWritable(Codeplug& c);
