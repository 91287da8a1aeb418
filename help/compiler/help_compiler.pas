{ Compiles the help project into tnix.chm with the chm units of Free Pascal,
  the same ones chmcmd is made of. chmcmd itself (3.2.2) puts the folder the
  project was compiled in before every page of the context map, so a viewer
  that looks a context id up finds a path of the build machine instead of a
  page of the file. Here the map names each page as the project lists it:
  its path inside the file, relative, like "en/index.html".

  The writer of 3.2.2 also names the wrong first listing chunk in the
  directory's header once the listing needs more than one chunk (it takes
  chunk 0 for "none yet"), and readers that walk the listing from there miss
  every file of the chunks before. MendDirectoryHeader sets the header from
  the chunks written, after the file is complete.

  Usage: help_compiler PROJECT.hhp   (the compiled file is written where the
  project's "Compiled file" says, relative to the current folder) }
program help_compiler;

{$mode objfpc}{$H+}

uses
  cwstring,  // the full-text indexer reads the pages as wide strings
  Classes, SysUtils, chmwriter, chmfilewriter;

type
  THelpProject = class(TChmProject)
  public
    procedure WriteHelpFile(AOutStream: TStream);
  end;

procedure THelpProject.WriteHelpFile(AOutStream: TStream);
var
  Writer: TChmWriter;
  Node: TChmContextNode;
  I: Integer;
begin
  LoadSitemaps;
  Writer := TChmWriter.Create(AOutStream, False);
  try
    Writer.OnGetFileData := @GetData;
    Writer.OnLastFile := @LastFileAdded;
    Writer.FilesToCompress.AddStrings(Files);
    Writer.FilesToCompress.AddStrings(OtherFiles);
    Writer.DefaultPage := DefaultPage;
    Writer.Title := Title;
    Writer.DefaultFont := DefaultFont;
    Writer.FullTextSearch := MakeSearchable;
    Writer.HasBinaryTOC := MakeBinaryTOC;
    Writer.HasBinaryIndex := MakeBinaryIndex;
    Writer.IndexName := IndexFileName;
    Writer.TocName := TableOfContentsFileName;
    Writer.DefaultWindow := DefaultWindow;
    Writer.LocaleID := LocaleID;
    for I := 0 to Files.Count - 1 do
    begin
      if not FileExists(ProjectDir + Files[I]) then
        raise Exception.Create('the project lists ' + Files[I] + ', which is not there');
      Node := TChmContextNode(Files.Objects[I]);
      if Assigned(Node) and (Node.ContextNumber <> 0) then
        Writer.AddContext(Node.ContextNumber, Files[I]);
    end;
    Writer.Execute;
  finally
    Writer.Free;
  end;
end;

function ReadLE32(AStream: TStream; APosition: Int64): LongInt;
var
  Bytes: array[0..3] of Byte;
begin
  AStream.Position := APosition;
  AStream.ReadBuffer(Bytes, 4);
  Result := LongInt(LongWord(Bytes[0]) or (LongWord(Bytes[1]) shl 8) or (LongWord(Bytes[2]) shl 16) or
    (LongWord(Bytes[3]) shl 24));
end;

procedure WriteLE32(AStream: TStream; APosition: Int64; AValue: LongInt);
var
  Bytes: array[0..3] of Byte;
begin
  Bytes[0] := AValue and $FF;
  Bytes[1] := (AValue shr 8) and $FF;
  Bytes[2] := (AValue shr 16) and $FF;
  Bytes[3] := (AValue shr 24) and $FF;
  AStream.Position := APosition;
  AStream.WriteBuffer(Bytes, 4);
end;

function ChunkKind(AStream: TStream; APosition: Int64): String;
begin
  SetLength(Result, 4);
  AStream.Position := APosition;
  AStream.ReadBuffer(Result[1], 4);
end;

{ The directory: an ITSP header, then its chunks of ChunkSize bytes. The
  listing chunks form one chain through their previous and next numbers; the
  header's first and last listing chunks are the ends of that chain, its root
  the one index chunk no other index chunk points to, or -1 with none. }
procedure MendDirectoryHeader(AStream: TStream);
const
  // Offsets in the ITSF header and in the ITSP header.
  DirectoryPositionAt = $48;
  DirectoryLengthAt = $50;
  HeaderLengthAt = $08;
  ChunkSizeAt = $10;
  DepthAt = $18;
  RootAt = $1C;
  FirstListingAt = $20;
  LastListingAt = $24;
  ChunkCountAt = $2C;
var
  Directory, DirectoryLength, ChunksAt: Int64;
  ChunkSize, Count, I, First, Last, Next, Walked, Listings, Indexes, Root: LongInt;
begin
  Directory := ReadLE32(AStream, DirectoryPositionAt);
  DirectoryLength := ReadLE32(AStream, DirectoryLengthAt);
  if ChunkKind(AStream, Directory) <> 'ITSP' then
    raise Exception.Create('the written file has no directory header where its header says');
  ChunksAt := Directory + ReadLE32(AStream, Directory + HeaderLengthAt);
  ChunkSize := ReadLE32(AStream, Directory + ChunkSizeAt);
  if (ChunkSize <= 0) or ((Directory + DirectoryLength - ChunksAt) mod ChunkSize <> 0) then
    raise Exception.Create('the written directory is not a whole number of chunks');
  Count := (Directory + DirectoryLength - ChunksAt) div ChunkSize;
  First := -1;
  Listings := 0;
  Indexes := 0;
  Root := -1;
  for I := 0 to Count - 1 do
    if ChunkKind(AStream, ChunksAt + Int64(I) * ChunkSize) = 'PMGL' then
    begin
      Inc(Listings);
      if ReadLE32(AStream, ChunksAt + Int64(I) * ChunkSize + $0C) = -1 then First := I;
    end
    else if ChunkKind(AStream, ChunksAt + Int64(I) * ChunkSize) = 'PMGI' then
    begin
      Inc(Indexes);
      Root := I;  // index chunks are written children first: the last is the root
    end;
  if First < 0 then
    raise Exception.Create('the written directory has no first listing chunk');
  Last := First;
  Walked := 1;
  Next := ReadLE32(AStream, ChunksAt + Int64(First) * ChunkSize + $10);
  while Next <> -1 do
  begin
    if (Next < 0) or (Next >= Count) or (Walked >= Listings) or
       (ChunkKind(AStream, ChunksAt + Int64(Next) * ChunkSize) <> 'PMGL') then
      raise Exception.Create('the written listing chunks do not form one chain');
    Last := Next;
    Inc(Walked);
    Next := ReadLE32(AStream, ChunksAt + Int64(Next) * ChunkSize + $10);
  end;
  if Walked <> Listings then
    raise Exception.Create('the written listing chunks do not form one chain');
  if (Indexes > 0) and (ReadLE32(AStream, Directory + RootAt) <> Root) then
    raise Exception.Create('the written directory names another index root');
  if (Indexes = 0) and (ReadLE32(AStream, Directory + DepthAt) <> 1) then
    raise Exception.Create('the written directory has a tree depth but no index chunk');
  WriteLE32(AStream, Directory + RootAt, Root);
  WriteLE32(AStream, Directory + FirstListingAt, First);
  WriteLE32(AStream, Directory + LastListingAt, Last);
  WriteLE32(AStream, Directory + ChunkCountAt, Count);
end;

var
  Project: THelpProject;
  Output: TFileStream;
begin
  if ParamCount <> 1 then
  begin
    WriteLn(StdErr, 'usage: help_compiler PROJECT.hhp');
    Halt(2);
  end;
  Project := THelpProject.Create;
  try
    try
      Project.LoadFromhhp(ParamStr(1), False);
      Output := TFileStream.Create(Project.OutputFileName, fmCreate);
      try
        Project.WriteHelpFile(Output);
        MendDirectoryHeader(Output);
      finally
        Output.Free;
      end;
    except
      on E: Exception do
      begin
        WriteLn(StdErr, 'help_compiler: ', E.Message);
        Halt(1);
      end;
    end;
  finally
    Project.Free;
  end;
end.
