/*
 * Fills the first person, contact and zone with fixed values and marks each valid.
 */
#include "support/model/writable_codeplug.h"

#include "model/codeplug.h"

void MakeWritable(Codeplug& c) {
    c.Persons[0].ID = 1;
    c.Persons[0].Valid = 1;
    c.Persons[0].Code = 1234;
    c.Persons[0].Name = "Radio 1";
    c.Contacts[0].Valid = 1;
    c.Contacts[0].Name = "Contact 1";
    c.Contacts[0].ID = 1;
    c.Contacts[0].Code = 100;
    c.Zones[0].Valid = 1;
    c.Zones[0].ZoneName = "Zone 1";
}
