/*
 * Declares X, which passes on the value of Y.
 */
#pragma once
int X();
