#version 430 core
// Shadow pass: the target holds depth only, which the fixed stage writes.

void main()
{
}
