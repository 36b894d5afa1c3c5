/*
 * Declares Y, the function X calls for its result.
 */
#pragma once
int Y();
