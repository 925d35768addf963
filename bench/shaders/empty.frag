#version 430 core
// Floor of the shadow pass: no fragment work; the fixed stage writes depth.

void main()
{
}
