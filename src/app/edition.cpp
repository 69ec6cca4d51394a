/*
 * Holds the single definition of Edition, empty until assigned.
 */
#include "app/edition.h"

QString Edition;
