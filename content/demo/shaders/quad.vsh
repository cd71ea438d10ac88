vs_2_0
// Quads arrive in clip space: position, colour and both texture coordinate
// sets (the image's and the background copy's) pass straight through.
dcl_position v0
dcl_color v1
dcl_texcoord0 v2
dcl_texcoord1 v3
mov oPos, v0
mov oD0, v1
mov oT0, v2
mov oT1, v3
